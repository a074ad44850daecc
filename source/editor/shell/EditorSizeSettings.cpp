#include "editor/shell/EditorSizeSettings.h"

namespace vellicor::editorSize
{
namespace
{
const juce::Identifier uiWidth { "uiWidth" };
const juce::Identifier uiHeight { "uiHeight" };
const juce::Identifier uiSizeVersion { "uiSizeVersion" };
const juce::String editorWidth { "editorWidth" };
const juce::String editorHeight { "editorHeight" };
const juce::String editorSizeVersion { "editorSizeVersion" };
} // namespace

juce::PropertiesFile::Options settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vellicor";
    options.filenameSuffix = ".settings";
    options.folderName = "Pellarine";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 1000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File settingsFileLocation()
{
   #if JUCE_LINUX || JUCE_BSD
    // The library puts a named folder straight into the home folder on Linux and reads the
    // configuration folder from user-dirs.dirs instead of the environment, so the location
    // follows the XDG base directory rules here.
    const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto configFolder = juce::File::isAbsolutePath (configured) ? juce::File (configured)
                                                                      : juce::File ("~/.config");
    const auto options = settingsFileOptions();
    return configFolder.getChildFile (options.folderName)
        .getChildFile (options.applicationName + options.filenameSuffix);
   #else
    return settingsFileOptions().getDefaultFile();
   #endif
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile()
{
    const auto file = settingsFileLocation();

   #if JUCE_LINUX || JUCE_BSD
    const auto legacyFolder = juce::File ("~").getChildFile (settingsFileOptions().folderName);
    const auto legacyFile = legacyFolder.getChildFile (file.getFileName());

    if (! file.exists() && legacyFile.existsAsFile() && file.getParentDirectory().createDirectory())
    {
        // A move that fails leaves the old file where it was; the editor then starts from the
        // defaults and writes the new file on close.
        // The old folder goes too when nothing else is in it (removing a folder that is not
        // empty fails and leaves it as it is).
        if (legacyFile.moveFileTo (file) && ! legacyFolder.isSymbolicLink())
            legacyFolder.deleteFile();
    }
   #endif

    return std::make_unique<juce::PropertiesFile> (file, settingsFileOptions());
}

juce::Point<int> resolveInitialSize (const juce::PropertiesFile* settings, const juce::ValueTree& state)
{
    int width = defaultWidth;
    int height = defaultHeight;

    // A missing file counts as loaded (it is created on close); an unreadable one is ignored.
    if (settings != nullptr && settings->isValidFile() && settings->getIntValue (editorSizeVersion, 0) >= currentVersion)
    {
        width = settings->getIntValue (editorWidth, defaultWidth);
        height = settings->getIntValue (editorHeight, defaultHeight);
    }

    if ((int) state.getProperty (uiSizeVersion, 0) >= currentVersion)
    {
        if (state.hasProperty (uiWidth))
            width = (int) state.getProperty (uiWidth);

        if (state.hasProperty (uiHeight))
            height = (int) state.getProperty (uiHeight);
    }

    return { juce::jlimit (minWidth, maxWidth, width), juce::jlimit (minHeight, maxHeight, height) };
}

void recordInState (juce::ValueTree& state, int width, int height)
{
    state.setProperty (uiWidth, width, nullptr);
    state.setProperty (uiHeight, height, nullptr);
}

void storeOnClose (juce::ValueTree& state, juce::PropertiesFile* settings, int width, int height)
{
    recordInState (state, width, height);
    state.setProperty (uiSizeVersion, currentVersion, nullptr);

    if (settings == nullptr || ! settings->isValidFile())
        return;

    settings->setValue (editorWidth, width);
    settings->setValue (editorHeight, height);
    settings->setValue (editorSizeVersion, currentVersion);
    settings->saveIfNeeded();
}
} // namespace vellicor::editorSize
