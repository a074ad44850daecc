/*
 * Starts a child program with posix_spawnp, follows it until it ends, and looks programs up on the
 * PATH. A failed start leaves pid at -1, which started() tests. Every later question about the
 * child goes through reap(), which collects the exit status once and keeps it, so even isRunning()
 * can change the object's state.
 */
#include "ChildProcesses.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace vellicor::test
{
BackgroundProcess::BackgroundProcess (const juce::StringArray& arguments, const juce::StringPairArray& environment,
                                      const juce::File& outputFile)
{
    std::vector<std::string> argumentText;
    for (const auto& argument : arguments)
        argumentText.push_back (argument.toStdString());
    // Pointers are taken only once all the strings are in place, since a growing vector moves them
    // and would leave earlier pointers dangling.
    std::vector<char*> argv;
    for (auto& argument : argumentText)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    // The parent's environment with the given variables replaced or added.
    std::vector<std::string> environmentText;
    // An inherited "NAME=value" entry is dropped when its name is overridden, so no name appears
    // twice.
    for (auto** entry = environ; *entry != nullptr; ++entry)
        if (! environment.containsKey (juce::String (*entry).upToFirstOccurrenceOf ("=", false, false)))
            environmentText.emplace_back (*entry);
    for (const auto& key : environment.getAllKeys())
        environmentText.push_back ((key + "=" + environment[key]).toStdString());
    std::vector<char*> envp;
    for (auto& entry : environmentText)
        envp.push_back (entry.data());
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    const auto output = outputFile.getFullPathName().toStdString();
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the open: stderr copies whatever stdout is at that moment.
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    if (posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

BackgroundProcess::~BackgroundProcess()
{
    if (started() && isRunning())
    {
        ::kill (pid, SIGKILL);
        // Waiting after the kill keeps a zombie from being left behind.
        reap (true);
    }
}

bool BackgroundProcess::reap (bool block)
{
    // Once collected, the pid may be reused by the system, so it is not waited for again.
    if (ended)
        return true;

    int status = 0;
    if (::waitpid (pid, &status, block ? 0 : WNOHANG) != pid)
        return false;

    ended = true;
    exited = WIFEXITED (status);
    // A child ended by a signal has no exit code, so it reads as not exited, with code -1.
    code = exited ? WEXITSTATUS (status) : -1;
    return true;
}

bool BackgroundProcess::isRunning()
{
    return started() && ! reap (false);
}

void BackgroundProcess::signal (int signalNumber)
{
    if (isRunning())
        ::kill (pid, signalNumber);
}

bool BackgroundProcess::waitForExit (int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (isRunning())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        juce::Thread::sleep (20);
    }

    // The loop also ends at once for a child that never started, which must return false.
    return started();
}

bool isOnPath (const juce::String& program)
{
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
            return true;

    return false;
}
} // namespace vellicor::test
