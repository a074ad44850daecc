# Instrumented builds for the checks that run beside the ordinary build, each in a build folder of
# its own (see the Makefile):
#   -DVELLICOR_SANITIZE=address  AddressSanitizer + UndefinedBehaviorSanitizer, plus libFuzzer's
#                                coverage hooks, so the same build runs the tests and the fuzzers
#   -DVELLICOR_SANITIZE=thread   ThreadSanitizer
# Everything compiled here, JUCE's module sources included, carries the instrumentation: a race or
# an overflow inside the framework on our behalf is as much ours as one in our own files.
set(VELLICOR_SANITIZE "" CACHE STRING "Instrumented build: empty, address or thread")
set_property(CACHE VELLICOR_SANITIZE PROPERTY STRINGS "" address thread)

if(VELLICOR_SANITIZE STREQUAL "")
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELLICOR_SANITIZE needs clang (libFuzzer and the sanitizer runtimes come "
                        "with it): configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()

if(VELLICOR_SANITIZE STREQUAL "address")
    set(vellicor_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                 -fsanitize=fuzzer-no-link)
    # The fuzz targets link libFuzzer's main(); only this build has the coverage hooks they need.
    set(VELLICOR_FUZZ_TARGETS ON)
elseif(VELLICOR_SANITIZE STREQUAL "thread")
    set(vellicor_sanitizer_flags -fsanitize=thread)
else()
    message(FATAL_ERROR "VELLICOR_SANITIZE must be empty, address or thread, not \"${VELLICOR_SANITIZE}\"")
endif()

# Some of JUCE's module sources hold undefined behaviour that is not ours to mend; the check is
# switched off for exactly those files, so that every other report still ends the run:
# - JUCE's LV2 hosting and the LV2 SDK it bundles, which only the host tests compile: their own
#   CMakeLists switches the function check off for those files (tests/host);
# - JUCE's GIF decoder indexes before the start of its code buffer while it decodes the built-in
#   drag cursor, which every editor creates;
# - JUCE's LV2 wrapper steps its atom iterator past a null pointer at the end of an event list.
if(VELLICOR_SANITIZE STREQUAL "address")
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp"
        PROPERTIES COMPILE_OPTIONS "-fno-sanitize=bounds")
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
        PROPERTIES COMPILE_OPTIONS "-fno-sanitize=pointer-overflow")
endif()

# Optimised lightly, with frame pointers and line tables, so the reports have whole stacks with
# lines while the tests still run at a usable speed. NDEBUG stays: the code under test is the
# code that ships.
add_compile_options(${vellicor_sanitizer_flags} -O1 -g -fno-omit-frame-pointer)
add_link_options(${vellicor_sanitizer_flags})
