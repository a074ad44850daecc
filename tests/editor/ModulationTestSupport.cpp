#include "ModulationTestSupport.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vellicor::test
{
namespace
{
XErrorHandler previousHandler = nullptr;

int ignoreMissingAtoms (::Display* display, XErrorEvent* event)
{
    if (event->error_code == BadAtom && event->resourceid == 0)
        return 0;

    return previousHandler != nullptr ? previousHandler (display, event) : 0;
}
} // namespace

void tolerateMissingWindowManagerAtoms()
{
    static const bool installed = []
    {
        // The same library JUCE loads at run time, so the handler is the one its calls report to.
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY);

        if (x11 == nullptr)
            return false;

        using SetHandler = XErrorHandler (*) (XErrorHandler);
        auto setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler"));

        if (setHandler == nullptr)
            return false;

        previousHandler = setHandler (ignoreMissingAtoms);
        return true;
    }();

    juce::ignoreUnused (installed);
}
} // namespace vellicor::test
