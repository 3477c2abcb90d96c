/*
 * Starts an Xvfb server as a child process, reads its display number from a pipe and points
 * DISPLAY at it; the destructor stops the server. A failed start leaves the object without a
 * server, so callers check Running before using Name. FindWindow then searches a window tree,
 * depth first, for a title.
 */
#pragma once

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

/// A virtual display of its own for the test's life.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        // The server picks a free display itself and writes its number to the pipe, so that tests
        // running side by side never start two servers on one display.
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
        {
            return;
        }
        const std::string numberFd = std::to_string(numberPipe[1]);
        const pid_t child = fork();
        if (child == 0)
        {
            // The child needs just the writing end, which stays open across exec under the number
            // passed to -displayfd.
            close(numberPipe[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", numberFd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit leaves without running the test program's exit
            // handlers or flushing its copied buffers.
            _exit(127);
        }
        // With this copy open, the read below would not see the end of the pipe when the server
        // dies, and would wait for the timeout.
        close(numberPipe[1]);
        std::string number;
        pollfd reading{numberPipe[0], POLLIN, 0};
        char digit = 0;
        // Reads one byte at a time up to the newline: "99\n" gives display ":99". The five seconds
        // apply to each byte, and a failed fork (-1) skips the loop.
        while (child > 0 && poll(&reading, 1, c_startMilliseconds) == 1 && read(numberPipe[0], &digit, 1) == 1 &&
               digit != '\n')
        {
            number += digit;
        }
        close(numberPipe[0]);
        if (child > 0 && !number.empty())
        {
            m_server = child;
            m_name = ":" + number;
            // Reaches this process and the programs it starts later, such as xdotool; the value
            // stays set after the destructor.
            setenv("DISPLAY", m_name.c_str(), 1);
        }
        else if (child > 0)
        {
            // The child exists but gave no number; waiting for it after the signal leaves no
            // zombie.
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }

    ~VirtualDisplay()
    {
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    bool Running() const { return m_server > 0; }
    const std::string& Name() const { return m_name; }

private:
    static constexpr int c_startMilliseconds = 5000;

    pid_t m_server = 0;
    std::string m_name;
};

/// The window under `under` with that title, 0 when there is none.
inline Window FindWindow(Display* display, Window under, const char* title)
{
    char* name = nullptr;
    // Xlib allocates the name, so it is freed before the result is used.
    if (XFetchName(display, under, &name) != 0 && name != nullptr)
    {
        const bool found = std::string(name) == title;
        XFree(name);
        if (found)
        {
            return under;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window result = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) != 0)
    {
        // Stops at the first match, yet still falls through to free the list of children.
        for (unsigned int i = 0; i < count && result == 0; ++i)
        {
            result = FindWindow(display, children[i], title);
        }
        if (children != nullptr)
        {
            XFree(children);
        }
    }
    return result;
}
