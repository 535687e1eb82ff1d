/*
 * Maps each combination of mesh settings to a slot and compiles the program for it up front. index
 * and defines fold settings alike, so variants that share a slot also share their shader text.
 * After init succeeds, get finds a program for every variant, and needsView tracks which programs
 * still lack the current view's uniforms.
 */
#include "engine/render/MeshPrograms.h"

#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace engine {

std::size_t MeshVariant::index() const {
    const auto bit = [](bool on) { return on ? std::size_t{1} : std::size_t{0}; };
    // Lit, textured, fog 2 and shadows without local lights gives 1 + 2 + 16 + 24 = 43. The
    // largest index is 47, which the clamp on fogMode guarantees, so it fits kCount.
    const auto fog = static_cast<std::size_t>(std::clamp(fogMode, 0, 2));
    // Unlit surfaces see no local lights: both settings name the same program.
    return bit(lit) + 2 * bit(textured) + 4 * bit(lit && localLights) + 8 * fog + 24 * bit(lit && shadows);
}

std::string MeshVariant::defines() const {
    const auto define = [](const char* name, int value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    return define("LIT", lit) + define("TEXTURED", textured) + define("LOCAL_LIGHTS", lit && localLights) +
           define("FOG_MODE", std::clamp(fogMode, 0, 2)) + define("SHADOWS", lit && shadows);
}

bool MeshPrograms::init(std::string& error) {
    for (int fog = 0; fog < 3; ++fog)
        for (int bits = 0; bits < 16; ++bits) {
            const MeshVariant v{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, fog, (bits & 8) != 0};
            Slot& slot = programs_[v.index()];
            // Unlit combinations fold onto slots already filled, so the 48 passes build 30
            // programs and the other slots stay null.
            if (slot.program) continue;
            auto program = std::make_unique<GlProgram>();
            const std::string defines = v.defines();
            if (!program->build("mesh", shaders::source(shaders::kMeshVertex, defines).c_str(),
                                shaders::source(shaders::kMeshFragment, defines).c_str(), error))
                return false;
            slot.program = std::move(program);
        }
    return true;
}

bool MeshPrograms::needsView(const MeshVariant& variant, unsigned serial) {
    Slot& slot = programs_[variant.index()];
    // Slots start at serial 0, so view serials must not be 0. The answer is true only once per
    // change of serial, so the caller has to set the uniforms then.
    if (slot.viewSerial == serial) return false;
    slot.viewSerial = serial;
    return true;
}

}  // namespace engine
