# The plug-in: one static library ("Vellicor", the shared code) holding every line of the
# plug-in's code and the JUCE modules, plus thin format wrappers that link it. The renderer, the
# tests and the benchmarks link the same library, so nothing is compiled twice. It holds the
# product only: what exists for tests and tools alone (plug-in hosting, the editor preview) lives
# in their own libraries.

set(VELLICOR_LV2_URI "https://pellarine.audio/plugins/vellicor")
# The category hosts file the plug-in under: VST3's "Fx|Filter" and the LV2 class lv2:FilterPlugin.
set(VELLICOR_CATEGORY Filter)

include(Lv2ManifestHome)

juce_add_plugin(Vellicor
    PRODUCT_NAME "Vellicor"
    VERSION "${PROJECT_VERSION}"
    COMPANY_NAME "Pellarine Audio"
    COMPANY_WEBSITE "https://pellarine.audio"
    BUNDLE_ID "audio.pellarine.vellicor"
    PLUGIN_MANUFACTURER_CODE Plrn
    PLUGIN_CODE Vlcr
    DESCRIPTION "Tuned comb filter and modal resonator"
    FORMATS VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST3_CATEGORIES Fx ${VELLICOR_CATEGORY}
    LV2URI "${VELLICOR_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# In the instrumented builds the sanitizer runtime lives in the executable that loads a plug-in
# (a host, a test), so the plug-in modules leave its symbols to be resolved there; JUCE links them
# with --no-undefined, which this later option lifts.
if(VELLICOR_SANITIZE)
    target_link_options(Vellicor_VST3 PRIVATE -Wl,-z,undefs)
    target_link_options(Vellicor_LV2 PRIVATE -Wl,-z,undefs)
endif()

juce_add_binary_data(VellicorBinaryData
    HEADER_NAME "VellicorBinaryData.h"
    NAMESPACE VellicorBinaryData
    SOURCES
        "${CMAKE_SOURCE_DIR}/source/resources/VellicorLogo.png"
        "${CMAKE_SOURCE_DIR}/source/resources/dice.svg"
        "${CMAKE_SOURCE_DIR}/source/resources/undo.svg"
        "${CMAKE_SOURCE_DIR}/source/resources/redo.svg")
set_target_properties(VellicorBinaryData PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

target_compile_definitions(Vellicor
    PUBLIC
        # Debian's JUCE ignores the LV2URI above and would fall back to the bare product name,
        # which no LV2 host can instantiate; defining the macro ourselves wins over that default.
        JucePlugin_LV2URI="${VELLICOR_LV2_URI}"
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        # The standalone offers JACK (and PipeWire's JACK server) beside ALSA. JUCE opens the JACK
        # library at run time, so the build needs only its headers, and the standalone still starts
        # on a machine without JACK.
        JUCE_JACK=1
        # Debian strips JUCE's bundled codecs; WAV and AIFF are all the renderer needs.
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        # No plug-in hosting: the product loads no plug-ins. The host tests add JUCE's VST3 and
        # LV2 hosting in a library of their own (tests/host).
        JUCE_STANDALONE_FILTER_WINDOW_USE_KIOSK_MODE=0)

# JUCE declares its run-time-loaded JACK functions without prototypes; clang's JUCE warning set
# reports each one. The exemption is for that one framework file and that one warning.
set_property(SOURCE "${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    TARGET_DIRECTORY Vellicor APPEND
    PROPERTY COMPILE_OPTIONS $<$<CXX_COMPILER_ID:Clang>:-Wno-missing-prototypes>)

target_include_directories(Vellicor PUBLIC "${CMAKE_SOURCE_DIR}/source")

target_link_libraries(Vellicor
    PRIVATE
        VellicorBinaryData
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
        vellicor_build_flags)

# The renderer, the tests and the benchmarks link the static library the way JUCE links its own
# format wrappers to it: privately, seeing the module headers through the library's include
# directories, so the JUCE module sources are not compiled a second time into each executable.
function(vellicor_link_plugin_library target)
    target_link_libraries(${target} PRIVATE Vellicor vellicor_build_flags)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Vellicor,INCLUDE_DIRECTORIES>)
endfunction()

# JUCE 7.0.5's LV2 metadata needs mending (no plug-in class, wrong scale point values, properties on
# the wrong subjects, an empty mailbox and preset name); this step runs after JUCE's own generation.
add_executable(vellicor-lv2-bundle-fix "${CMAKE_SOURCE_DIR}/tools/build/Lv2BundleFix.cpp")
add_dependencies(Vellicor_LV2 vellicor-lv2-bundle-fix vellicor-lv2-manifest-dump)
# A changed fix step relinks the bundle, so the step (which runs after linking) mends it again.
set_property(TARGET Vellicor_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:vellicor-lv2-bundle-fix>")
add_custom_command(TARGET Vellicor_LV2 POST_BUILD
    COMMAND vellicor-lv2-bundle-fix "$<TARGET_FILE_DIR:Vellicor_LV2>" "${VELLICOR_CATEGORY}Plugin"
    VERBATIM)
