# Compile flags for everything we build, in one place.
#
# vellicor_build_flags carries JUCE's recommended optimisation and warning sets to every target,
# the JUCE module sources compiled into the plug-in library included (they compile cleanly with
# them). Our own files get a stricter set on top, and a warning in one of them fails the build
# (VELLICOR_WARNINGS_AS_ERRORS, on by default): a warning in our code is a fault to mend, not noise.
# JUCE's headers are read as system headers from our files, so a newer compiler's opinion of the
# framework never fails our build.
add_library(vellicor_build_flags INTERFACE)
target_link_libraries(vellicor_build_flags INTERFACE
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)

# GCC 12 reports a false dangling-pointer warning inside JUCE's ListenerList for every file that
# iterates a listener list; it says nothing about our code.
target_compile_options(vellicor_build_flags INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)

option(VELLICOR_WARNINGS_AS_ERRORS "Fail the build on a warning in our own source files" ON)

# Beyond JUCE's set: virtual classes need virtual destructors, no casting constness away, no
# repeated conditions or identical branches, no format strings from variables, and every
# function with external linkage declared in a header (file-local helpers are static or in an
# anonymous namespace).
set(vellicor_strict_warning_flags
    -Wnon-virtual-dtor
    -Wcast-qual
    -Wformat=2
    -Wmissing-declarations
    -Wimplicit-fallthrough
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wduplicated-branches -Wlogical-op>)

if(VELLICOR_WARNINGS_AS_ERRORS)
    list(APPEND vellicor_strict_warning_flags -Werror)
endif()

# Gives the stricter set to every source file of target that lives in our own folders; the JUCE
# module sources compiled into the same target keep JUCE's set. Call it once the target has all
# its sources.
function(vellicor_strict_warnings target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    set(ours "")

    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()

        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
        file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")

        if(relative MATCHES "^(source|tests|tools|bench|fuzz)/")
            list(APPEND ours "${path}")
        endif()
    endforeach()

    # Our files read JUCE's headers as system headers (a directory named by both -I and -isystem
    # counts as a system one); JUCE's module sources keep their flags, and with them their cache.
    # Appended, so that options a folder set on one of its files (a sanitizer exemption) stay.
    if(ours)
        set_property(SOURCE ${ours} TARGET_DIRECTORY ${target} APPEND
            PROPERTY COMPILE_OPTIONS ${vellicor_strict_warning_flags} -isystem ${JUCE_MODULES_DIR})
    endif()
endfunction()

# Every target defined from a folder of ours, the plug-in library's format wrappers aside (JUCE's
# own sources only), gets the stricter set.
function(vellicor_strict_warnings_everywhere)
    set(pending "${CMAKE_SOURCE_DIR}")

    while(pending)
        list(POP_FRONT pending directory)
        get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
        get_property(children DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${children})

        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
                vellicor_strict_warnings(${target})
            endif()
        endforeach()
    endwhile()
endfunction()
