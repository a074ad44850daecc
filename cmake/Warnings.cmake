# Compile flags for everything we build, in one place: JUCE's recommended optimisation and warning
# sets (JUCE's own module sources compile cleanly with them), applied to the plug-in library, the
# renderer, the tests and the benchmarks alike.
add_library(vellicor_build_flags INTERFACE)
target_link_libraries(vellicor_build_flags INTERFACE
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList for every file that
# iterates a listener list; it says nothing about our code.
target_compile_options(vellicor_build_flags INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
