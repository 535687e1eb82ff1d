#pragma once

#include <string>

namespace engine {

// What the program knows about the graphics hardware. The window build fills it from the driver
// where it can; headless runs keep the settable defaults so a level sees the same device every run.
class GraphicsDevice {
public:
    static constexpr int kDefaultMemorySizeMB = 2048;

    int memorySizeMB() const { return memorySizeMB_; }
    void setMemorySizeMB(int megabytes) { memorySizeMB_ = megabytes < 0 ? 0 : megabytes; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    int memorySizeMB_ = kDefaultMemorySizeMB;
    std::string name_ = "headless";
};

}  // namespace engine
