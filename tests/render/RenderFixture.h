#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenModel.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render_test {

// One read-back frame: RGB per pixel, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    glm::ivec3 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
            4u;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    glm::ivec3 centre() const { return at(width / 2, height / 2); }
    int brightness(int x, int y) const {
        const glm::ivec3 c = at(x, y);
        return c.r + c.g + c.b;
    }
};

// Colours as the framebuffer holds them, 0..255.
inline glm::ivec3 bytes(const engine::Color& c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

// Within `tolerance` per channel.
inline ::testing::AssertionResult near(const glm::ivec3& found, const glm::ivec3& wanted, int tolerance = 3) {
    const glm::ivec3 d = glm::abs(found - wanted);
    if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "found (" << found.r << ", " << found.g << ", " << found.b << "), wanted (" << wanted.r << ", "
           << wanted.g << ", " << wanted.b << ") within " << tolerance;
}

// A hidden window with the renderer, shared by the tests of one program; the tests skip (never
// pass) when no display can be had. PORTSIDE_RENDER_TEST_PNG=DIR keeps each test's last frame
// as DIR/Suite.Test.png.
class RenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    // Closes the window and stops the display; the test program's environment calls it at the end.
    static void closeShared();

protected:
    void SetUp() override;

    // Draws the engine's current state into a window of this size and reads it back.
    Frame draw(int width = 320, int height = 240);

    // A camera tagged MainCamera at `position`, turned by Euler degrees, clearing to a solid colour.
    engine::Camera& addCamera(glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f),
                              engine::Color background = {0.0f, 0.0f, 0.0f, 1.0f});
    engine::MeshRenderer& addMesh(const std::string& name, engine::PrimitiveMesh mesh, glm::vec3 position,
                                  engine::MaterialRef material, glm::vec3 scale = glm::vec3(1.0f));
    static engine::MaterialRef material(engine::Color color, const std::string& shader = "Standard");
    static int graphicsMemoryMB() { return shared_->renderer.graphicsMemoryMB(); }

    engine::Engine engine_;
    std::shared_ptr<engine::ScreenModel> screen_ = std::make_shared<engine::ScreenModel>(glm::vec2(320, 240));

private:
    struct Shared {
        testing_support::VirtualDisplay display;
        testing_support::HiddenWindow window;
        engine::Renderer renderer;
        std::string why;  // empty when ready
    };
    static std::unique_ptr<Shared> shared_;
};

}  // namespace render_test
