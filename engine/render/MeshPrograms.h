#pragma once

#include "engine/render/GlProgram.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

// Which mesh program a batch needs: what its surfaces are and what the view around them holds.
struct MeshVariant {
    bool lit = false;
    bool textured = false;
    bool localLights = false;  // point or spot lights in the frame; only lit surfaces see them
    int fogMode = 0;           // 0 off, 1 linear, 2 exponential
    bool shadows = false;      // the sun's shadow map is bound; only lit surfaces read it

    static constexpr std::size_t kCount = 2 * 2 * 2 * 3 * 2;
    std::size_t index() const;
    std::string defines() const;
};

// Every variant of the mesh program, built at start so that a shader fault shows there and no frame
// waits for a compiler. Each remembers the view it last had its view uniforms for.
class MeshPrograms {
public:
    bool init(std::string& error);

    GlProgram& get(const MeshVariant& variant) { return *programs_[variant.index()].program; }
    // True the first time this variant is asked about in view `serial`: its view uniforms are due.
    bool needsView(const MeshVariant& variant, unsigned serial);

private:
    struct Slot {
        std::unique_ptr<GlProgram> program;
        unsigned viewSerial = 0;
    };
    std::array<Slot, MeshVariant::kCount> programs_;
};

}  // namespace engine
