#pragma once

#include <filesystem>
#include <string>

namespace window {

// How the window front end starts, from the command line.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;  // --screenshot: saved after `frames` frames, then the program ends
    int frames = -1;                   // frames to run; -1 until the player closes the window
    // --frame-time: each frame moves the game clock this far however long it took to draw, so a
    // scripted run sees the same game time on a slow or busy machine; 0 for the real clock.
    double fixedFrameTime = 0.0;
};

}  // namespace window
