// libFuzzer entry: the scene loader must refuse or accept any bytes without crashing, leaking or
// tripping the address sanitizer.

#include "tests/engine/content/ContentTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::TypeRegistry types = content_test::registry();
    static engine::SceneLoader loader = [] {
        engine::SceneLoader l(types, PORTSIDE_SOURCE_DIR "/tests/fixtures/content");
        content_test::addMaterialCodec(l);
        return l;
    }();
    static engine::Engine engine;

    engine::Scene scene(engine, "Fuzz", 0);
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!loader.buildFromText(scene, text, "fuzz.json", error) && error.empty()) __builtin_trap();
    return 0;
}
