#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

/// A virtual display of its own for the test's life.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        for (int number = 91; number < 120 && m_server <= 0; ++number)
        {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            struct stat info;
            if (stat(socket.c_str(), &info) == 0)
            {
                continue;  // taken
            }
            const std::string name = ":" + std::to_string(number);
            const pid_t child = fork();
            if (child == 0)
            {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int attempt = 0; attempt < 100 && stat(socket.c_str(), &info) != 0; ++attempt)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (stat(socket.c_str(), &info) == 0)
            {
                m_server = child;
                m_name = name;
                setenv("DISPLAY", name.c_str(), 1);
            }
            else
            {
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
            }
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
    pid_t m_server = 0;
    std::string m_name;
};

/// The window under `under` with that title, 0 when there is none.
inline Window FindWindow(Display* display, Window under, const char* title)
{
    char* name = nullptr;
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
