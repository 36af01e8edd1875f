// The contract between the engine and a backend. A new platform copies this header's list: it
// provides a clock, the screen, the data folder and web pages, and drives frames through World.
// Later services (fingers, audio output, haptics, drawing) add their own narrow interfaces beside
// this one and are handed to the engine by the backend at start-up.
#pragma once

#include <string>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    // Seconds of real time since the program started.
    virtual double Now() const = 0;
    // Whether a window is shown (false for the headless backend).
    virtual bool HasWindow() const = 0;
    // Writable folder for the save file and preferences.
    virtual std::string DataFolder() const = 0;
    // Opens a web page in the system's browser; never through a shell.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace engine
