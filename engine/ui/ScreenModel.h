#pragma once

#include <glm/glm.hpp>

namespace engine {

// The screen in pixels, as an engine service (engine.provide). The window build keeps it in step
// with the window; headless runs set it once. Without one the UI assumes the default size.
class ScreenModel {
public:
    static constexpr glm::vec2 kDefaultSize{1920.0f, 1080.0f};

    ScreenModel() = default;
    explicit ScreenModel(glm::vec2 size) { setSize(size); }

    glm::vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Sizes below one pixel read as one pixel, so nothing divides by zero.
    void setSize(glm::vec2 size) { size_ = glm::max(size, glm::vec2(1.0f)); }

private:
    glm::vec2 size_ = kDefaultSize;
};

}  // namespace engine
