# The folders of source/ form layers: each may include its own headers and those of the layers
# listed for it, never one above. Run as a script (cmake -DSOURCE_DIR=... -P FolderLayering.cmake):
# it prints the include graph between folders and fails on an include that breaks the layering.

cmake_minimum_required(VERSION 3.22)

set(layers parameters dsp modulation state processor editor)
set(allowed_parameters "")
set(allowed_dsp "")
set(allowed_modulation parameters dsp)
set(allowed_state parameters dsp modulation)
set(allowed_processor parameters dsp modulation state)
set(allowed_editor parameters dsp modulation state processor)

set(violations "")

foreach(folder IN LISTS layers)
    file(GLOB files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    set(edges "")

    foreach(path IN LISTS files)
        file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")

        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")

            if(target STREQUAL folder)
                continue()
            endif()

            list(APPEND edges ${target})

            if(NOT target IN_LIST allowed_${folder})
                get_filename_component(name "${path}" NAME)
                list(APPEND violations "${folder}/${name} includes ${target}/")
            endif()
        endforeach()
    endforeach()

    list(REMOVE_DUPLICATES edges)
    list(SORT edges)
    list(JOIN edges ", " edge_text)
    if(edge_text STREQUAL "")
        set(edge_text "(nothing)")
    endif()
    message("${folder} -> ${edge_text}")
endforeach()

if(violations)
    list(JOIN violations "\n  " violation_text)
    message(FATAL_ERROR "Includes against the folder layering:\n  ${violation_text}")
endif()
