// JUCE's VST3 and LV2 hosting, compiled for the host tests alone. The plug-in library compiles
// juce_audio_processors without any hosting format, so the shipped binaries carry no plug-in
// loader; this file adds exactly the two format implementations on top of that library, so an
// executable that links both holds one copy of every JUCE symbol. The configuration below is the
// one juce_audio_processors.cpp sets up before it includes these same files.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if ! (JUCE_PLUGINHOST_VST3 && JUCE_PLUGINHOST_LV2)
 #error "The host tests' formats need JUCE_PLUGINHOST_VST3 and JUCE_PLUGINHOST_LV2"
#endif

// The VST3 host embeds plug-in editors as X11 windows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/utsname.h>
#undef KeyPress

namespace juce
{
// The VST3 host releases a plug-in on the message thread whichever thread lets it go; the module
// keeps this helper in its own translation unit, so the formats compiled here get their own.
template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::getInstance()->existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    WaitableEvent done;
    MessageManager::callAsync ([&callback, &done]
    {
        callback();
        done.signal();
    });
    done.wait();
}
} // namespace juce

#include <juce_audio_processors/utilities/juce_FlagCache.h>
#include <juce_audio_processors/format_types/juce_VST3PluginFormat.cpp>
#include <juce_audio_processors/format_types/juce_LV2PluginFormat.cpp>
