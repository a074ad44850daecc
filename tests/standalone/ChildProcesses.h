#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace vellicor::test
{
// A program started in the background with extra environment variables, its output sent to a
// file. Unlike juce::ChildProcess it can be sent a signal of choice, so a test can ask it to quit
// the way a user or a service manager would and then see how it ended. Killed when destroyed if
// it is still running.
class BackgroundProcess
{
public:
    BackgroundProcess (const juce::StringArray& arguments, const juce::StringPairArray& environment,
                       const juce::File& outputFile);
    ~BackgroundProcess();

    bool started() const noexcept { return pid > 0; }
    bool isRunning();
    void signal (int signalNumber);

    // Waits up to `timeoutMilliseconds` for the process to end; true when it ended, after which
    // exitedNormally() and exitCode() describe how.
    bool waitForExit (int timeoutMilliseconds);
    bool exitedNormally() const noexcept { return exited; }
    int exitCode() const noexcept { return code; }

private:
    bool reap (bool block);

    pid_t pid = -1;
    bool ended = false, exited = false;
    int code = -1;

    JUCE_DECLARE_NON_COPYABLE (BackgroundProcess)
};

// Whether a program of that name is on the PATH.
bool isOnPath (const juce::String& program);
} // namespace vellicor::test
