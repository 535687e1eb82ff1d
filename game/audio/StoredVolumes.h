#pragma once

#include <string_view>

namespace engine {
class Engine;
}

// The music and effects volumes in the store, shared by both sound managers (each with its own
// defaults). Without a store, reads give the default and writes are dropped.
class StoredVolumes {
public:
    static constexpr std::string_view kMusicKey = "MusicValue";
    static constexpr std::string_view kEffectsKey = "FXValue";

    static float read(engine::Engine& engine, std::string_view key, float fallback);
    static void write(engine::Engine& engine, std::string_view key, float value);
    // Whether the loaded scene has this name.
    static bool sceneIs(engine::Engine& engine, std::string_view name);
};
