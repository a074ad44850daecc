# The folders of source/ form layers: each may include its own headers and those of the folders
# allowed for it below, never one above or beside it. Run as a script
# (cmake -DSOURCE_DIR=... -P FolderLayering.cmake): it walks every subfolder, prints the include
# graph between folders and fails on an include that breaks the layering, or on a source file
# that sits in no listed folder (a moved file must find its layer, not drop out of the check).

cmake_minimum_required(VERSION 3.22)

# Lowest first. A folder may include only folders listed before it, and only those named here.
set(layers
    parameters dsp modulation
    state/tree state/midi state/edits state/persistence
    processor
    editor/layout editor/look editor/controls editor/main editor/modulation editor/overlays editor/shell)

set(allowed_parameters "")
set(allowed_dsp "")
set(allowed_modulation parameters dsp)
set(allowed_state/tree "")
set(allowed_state/midi parameters state/tree)
set(allowed_state/edits parameters modulation state/tree)
set(allowed_state/persistence parameters modulation state/tree state/midi state/edits)
set(allowed_processor parameters dsp modulation state/tree state/midi state/edits state/persistence)
set(allowed_editor/layout "")
set(allowed_editor/look "")
set(allowed_editor/controls parameters processor editor/layout editor/look)
set(allowed_editor/main parameters processor state/tree state/edits editor/layout editor/look editor/controls)
set(allowed_editor/modulation parameters processor state/tree state/edits editor/layout editor/look editor/controls)
set(allowed_editor/overlays parameters processor state/persistence editor/layout editor/look editor/controls)
set(allowed_editor/shell parameters processor state/tree state/midi state/edits state/persistence
    editor/layout editor/look editor/controls editor/main editor/modulation editor/overlays)

# The listed folder that holds a path relative to source/ ("editor/controls/KnobControl.h" is in
# editor/controls), or "" when no listed folder does.
function(layer_of relative_path result)
    set(found "")
    foreach(layer IN LISTS layers)
        string(LENGTH "${layer}/" prefix_length)
        string(SUBSTRING "${relative_path}" 0 ${prefix_length} prefix)
        if(prefix STREQUAL "${layer}/")
            set(found "${layer}")
        endif()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Every folder must come after everything it may include, so the allowed edges form no circle.
set(seen "")
foreach(layer IN LISTS layers)
    foreach(target IN LISTS allowed_${layer})
        if(NOT target IN_LIST seen)
            message(FATAL_ERROR "${layer} may include ${target}, which is not listed below it")
        endif()
    endforeach()
    list(APPEND seen "${layer}")
endforeach()

get_filename_component(source_root "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE "${source_root}" "${source_root}/*.h" "${source_root}/*.cpp")
list(SORT files)
set(violations "")

foreach(relative IN LISTS files)
    layer_of("${relative}" folder)
    if(folder STREQUAL "")
        list(APPEND violations "${relative} is in no listed folder")
        continue()
    endif()

    file(STRINGS "${source_root}/${relative}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")

    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
        layer_of("${included}" target)

        if(target STREQUAL folder)
            continue()
        endif()

        if(target STREQUAL "")
            list(APPEND violations "${relative} includes ${included}, which is in no listed folder")
            continue()
        endif()

        list(APPEND edges_${folder} ${target})

        if(NOT target IN_LIST allowed_${folder})
            list(APPEND violations "${relative} includes ${target}/")
        endif()
    endforeach()
endforeach()

foreach(folder IN LISTS layers)
    set(edges ${edges_${folder}})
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
