#pragma once

#include <string>

namespace engine {

// What the program knows about the graphics hardware, and which camera the screen shows. The window
// build fills the hardware part from the driver where it can; headless runs keep the settable
// defaults so a level sees the same device every run.
class GraphicsDevice {
public:
    static constexpr int kDefaultMemorySizeMB = 2048;

    int memorySizeMB() const { return memorySizeMB_; }
    void setMemorySizeMB(int megabytes) { memorySizeMB_ = megabytes < 0 ? 0 : megabytes; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The tag of the camera the screen shows (Camera::findMain); the game names it, empty: none.
    const std::string& mainCameraTag() const { return mainCameraTag_; }
    void setMainCameraTag(std::string tag) { mainCameraTag_ = std::move(tag); }
    // The sun's shadows; off spares a slow machine a depth pass and four lookups a pixel.
    bool shadows() const { return shadows_; }
    void setShadows(bool on) { shadows_ = on; }
    // Samples a pixel for smooth edges; 1 is none. The renderer takes at most what the driver offers.
    int antiAliasing() const { return antiAliasing_; }
    void setAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    // With antiAliasing() above 1: edges smoothed by one pass over the finished picture instead of
    // samples a pixel, far cheaper on a processor rasteriser (the window picks it there).
    bool postAntiAliasing() const { return postAntiAliasing_; }
    void setPostAntiAliasing(bool on) { postAntiAliasing_ = on; }

private:
    int memorySizeMB_ = kDefaultMemorySizeMB;
    std::string name_ = "headless";
    std::string mainCameraTag_;
    bool shadows_ = true;
    int antiAliasing_ = 4;
    bool postAntiAliasing_ = false;
};

}  // namespace engine
