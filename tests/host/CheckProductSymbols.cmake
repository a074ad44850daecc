# Fails when a shipped binary (or the plug-in library they are linked from) holds code that exists
# only for tests and tools: JUCE's plug-in hosting formats, the LV2 host's support libraries, or
# the editor preview with its scratch HOME. Run as: cmake -DBINARIES=<a;b;...> -P <this file>.
find_program(NM nm REQUIRED)

set(forbidden
    "juce::VST3PluginFormat"
    "juce::LV2PluginFormat"
    "lilv_world_new"
    "vellicor::preview::")

foreach(binary IN LISTS BINARIES)
    if(NOT EXISTS "${binary}")
        message(FATAL_ERROR "${binary} is not built")
    endif()

    execute_process(COMMAND "${NM}" -C "${binary}"
        OUTPUT_VARIABLE symbols
        RESULT_VARIABLE failed)
    if(failed OR symbols STREQUAL "")
        message(FATAL_ERROR "nm could not list the symbols of ${binary}")
    endif()

    foreach(name IN LISTS forbidden)
        string(FIND "${symbols}" "${name}" found)
        if(NOT found EQUAL -1)
            message(SEND_ERROR "${binary} holds ${name}")
        endif()
    endforeach()
endforeach()
