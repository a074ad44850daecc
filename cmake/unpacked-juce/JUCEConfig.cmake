# JUCE from Debian's juce-modules-source as scripts/install-deps.sh unpacks it into the build folder
# (BUILD_FOLDER/juce-package) on machines where the package is not installed; an installed package
# is found before this file, through its own JUCEConfig.cmake.
#
# The package's JUCEConfig.cmake cannot be used from the unpacked tree: it includes its helpers and
# names its modules folder and juceaide by absolute paths below /usr. This file does what it does,
# with the same files below the unpacked tree: it defines juce::juceaide and JUCE_MODULES_DIR,
# includes JUCE's module support and utilities, and adds every module the package holds. The
# unpacked files stay exactly as the package has them.

set(_vellicor_juce_root "${CMAKE_BINARY_DIR}/juce-package")
file(GLOB _vellicor_juce_cmake_dir LIST_DIRECTORIES true
    "${_vellicor_juce_root}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake/JUCE-*")

if(NOT EXISTS "${_vellicor_juce_root}/.unpacked" OR NOT _vellicor_juce_cmake_dir)
    set(JUCE_FOUND FALSE)
    set(JUCE_NOT_FOUND_MESSAGE
        "juce-modules-source is not installed and not unpacked into ${_vellicor_juce_root}; "
        "run scripts/install-deps.sh ${CMAKE_BINARY_DIR}")
    return()
endif()

if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES
        IMPORTED_LOCATION "${_vellicor_juce_root}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/juce/juceaide")
endif()

set(JUCE_MODULES_DIR "${_vellicor_juce_root}/usr/share/juce/modules" CACHE INTERNAL
    "The path to JUCE modules")

include("${_vellicor_juce_cmake_dir}/JUCEModuleSupport.cmake")
include("${_vellicor_juce_cmake_dir}/JUCEUtils.cmake")

file(GLOB _vellicor_juce_modules LIST_DIRECTORIES true "${JUCE_MODULES_DIR}/juce_*")
foreach(_vellicor_juce_module IN LISTS _vellicor_juce_modules)
    juce_add_module("${_vellicor_juce_module}" ALIAS_NAMESPACE juce)
endforeach()
