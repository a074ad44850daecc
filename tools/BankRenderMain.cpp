#include "BankCommand.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    // Fonts and images are used without any window; the initialiser sets up what they rely on.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    vellicor::render::CommandConsole console { std::cout, std::cerr };
    return vellicor::render::runBankCommand (arguments, console);
}
