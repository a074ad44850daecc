# Parameter IDs are written once, in source/parameters/: everything else reaches a parameter
# through the ID constants, the family helpers or the catalogue. Run as a script
# (cmake -DROOT=... -P ParameterIdStrings.cmake): it takes every ID from the checked-in parameter
# listing and fails on a string literal equal to one of them in the product's code, the tools,
# the benchmarks or the fuzz targets. Data keyed by ID (the factory preset designs and the help
# texts) may name parameters; the tests address parameters by ID as a host does.

cmake_minimum_required(VERSION 3.22)

set(data_files
    source/state/persistence/FactoryPresetDesigns.cpp
    source/editor/shell/PluginEditorHelp.cpp)

file(STRINGS "${ROOT}/tests/parameters/fixtures/parameter-listing.txt" listing)
list(POP_FRONT listing) # the heading
set(ids "")
foreach(line IN LISTS listing)
    string(REGEX MATCH "^[A-Za-z0-9]+" id "${line}")
    list(APPEND ids "${id}")
endforeach()
list(LENGTH ids count)
if(count LESS 200)
    message(FATAL_ERROR "read only ${count} parameter IDs from the listing")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}"
    "${ROOT}/source/*.h" "${ROOT}/source/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp"
    "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp" "${ROOT}/fuzz/*.h" "${ROOT}/fuzz/*.cpp")
list(SORT files)
set(found "")

foreach(relative IN LISTS files)
    if(relative MATCHES "^source/parameters/" OR relative IN_LIST data_files)
        continue()
    endif()

    file(STRINGS "${ROOT}/${relative}" lines REGEX "\"[A-Za-z0-9]+\"")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "\"[A-Za-z0-9]+\"" literals "${line}")
        foreach(literal IN LISTS literals)
            string(REPLACE "\"" "" text "${literal}")
            if(text IN_LIST ids)
                list(APPEND found "${relative}: \"${text}\"")
            endif()
        endforeach()
    endforeach()
endforeach()

list(LENGTH files scanned)
message("scanned ${scanned} files for the ${count} parameter IDs")
if(found)
    list(JOIN found "\n  " found_text)
    message(FATAL_ERROR "Parameter IDs written as strings outside source/parameters/:\n  ${found_text}")
endif()
