#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VellicorAudioProcessor;

namespace vellicor
{
// The user preset overlay, covering the whole editor while open. In Save mode it asks for a name
// and writes the current sound as a preset. In Load mode it lists the presets: selecting one loads
// it at once so it can be heard ("auditioning"), LOAD or a double click keeps it, and CANCEL puts
// back the complete state from before the browser opened, MIDI mappings included. It is not a
// modal loop: audio, automation and MIDI keep running, and every audition is an ordinary state
// restore that keeps the MIDI mappings in force.
class PresetBrowser : public juce::Component,
                      public juce::ListBoxModel
{
public:
    enum class Mode
    {
        closed,
        save,
        load
    };

    explicit PresetBrowser (VellicorAudioProcessor&);

    // Called after the browser changed the processor state (an audition or a cancel).
    std::function<void()> onStateApplied;

    // Both resolve the preset folder afresh and cover the parent component.
    void openForSave();
    void openForLoad();

    void refreshPresetList();
    void commitSelectedPreset();
    void saveNamedPreset();
    void cancel();

    Mode getMode() const { return mode; }
    const juce::Array<juce::File>& getPresetFiles() const { return presetFiles; }
    juce::String getStatusText() const { return statusLabel.getText(); }

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    juce::String getTooltipForRow (int row) override;

    // The editor's help texts are attached to these.
    juce::TextEditor nameEditor;
    juce::ListBox presetList { "VellicorPresetList", this };
    juce::TextButton actionButton;
    juce::TextButton cancelButton { "CANCEL" };
    juce::TextButton refreshButton { "REFRESH" };

private:
    bool isValidRow (int row) const;
    void auditionRow (int row);
    void showOverParent();
    void close();
    void showSaveTarget();
    void setStatus (const juce::String& text);

    VellicorAudioProcessor& processor;
    Mode mode = Mode::closed;
    juce::File presetFolder;
    juce::Array<juce::File> presetFiles;
    juce::MemoryBlock snapshot;
    bool hasAuditioned = false;
    juce::Rectangle<int> panelBounds;

    juce::Label titleLabel, subtitleLabel, statusLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
} // namespace vellicor
