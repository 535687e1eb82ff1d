#pragma once

#include "app/runner/SessionBackends.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessValues.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AdNetwork;
class AnalyticsSink;
class DeviceServices;
class ExecutorPump;
class InputMapper;
class MainLoopExecutor;
class PersistentStore;
class SceneLoader;
class SimulatedAdNetwork;
}  // namespace engine

namespace runner {

struct SessionOptions {
    std::filesystem::path contentRoot;
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    bool logToConsole = false;
    bool scriptProbe = false;  // register ScriptProbe: scripted runs and tests only, never shipped scenes
    std::string startScene;    // the scene start() loads; empty: the first of the build list
};

// One running game: the engine with every service and system the game uses, the content, the
// store and the device. The window build and the headless runner both start from here and differ
// only in the backends they hand over.
class GameSession {
public:
    // Headless backends with the options' frame time.
    explicit GameSession(const SessionOptions& options);
    GameSession(SessionOptions options, SessionBackends backends);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads and checks all content, then loads the first scene. False with a message when the
    // content is refused; nothing of it has run then.
    bool start(std::string& error);
    // Polls the input source, then runs one engine frame on the session's clock.
    void frame();

    engine::Engine& engine() { return *engine_; }
    const engine::TypeRegistry& types() const { return types_; }
    const engine::ProcessValues& processValues() const { return processValues_; }
    engine::PersistentStore& store() { return *store_; }
    engine::DeviceServices& device() { return *device_; }
    engine::AnalyticsSink& analytics() { return *analytics_; }
    engine::AdNetwork& adNetwork() { return *ads_; }
    // The simulated network the runner drives, nullptr when the backends brought another.
    engine::SimulatedAdNetwork* simulatedAds() { return simulatedAds_; }
    engine::InputMapper& input() { return *input_; }
    // A key or the primary pointer from a script: through the input source's own events where
    // it takes them (the window's event queue and key bindings), else straight to the mapper.
    void giveKey(std::string_view name, bool down);
    void givePointer(glm::vec2 screen, bool down);
    engine::SceneLoader& loader() { return *loader_; }
    const SessionOptions& options() const { return options_; }
    // Where the store, analytics, screenshots and the player's bindings live.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Every analytics event, log line, scene load, opened address, vibration and ad request, as it
    // happens (the runner's --events). The first listener also gets those from before it came (the
    // store's lines while it opened), if it comes before start().
    void onEvent(std::function<void(const nlohmann::json&)> listener);

private:
    bool startContent(std::string& error);
    void emit(const nlohmann::json& event);
    void wireDevice(SessionBackends& backends);
    void wireAds(std::shared_ptr<engine::AdNetwork> network, engine::ExecutorPump& pump);

    SessionOptions options_;
    std::filesystem::path dataFolder_;
    engine::TypeRegistry types_;
    engine::ProcessValues processValues_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::PersistentStore> store_;
    std::shared_ptr<engine::DeviceServices> device_;
    std::shared_ptr<engine::AnalyticsSink> analytics_;
    // Before the network: its thread hands work to the executor until the network is gone.
    std::shared_ptr<engine::MainLoopExecutor> executor_;
    std::shared_ptr<engine::AdNetwork> ads_;
    engine::SimulatedAdNetwork* simulatedAds_ = nullptr;
    std::shared_ptr<InputSource> inputSource_;
    std::shared_ptr<engine::InputMapper> input_;
    std::unique_ptr<engine::SceneLoader> loader_;
    std::vector<std::unique_ptr<engine::EngineSystem>> systems_;
    std::vector<std::function<void(const nlohmann::json&)>> listeners_;
    std::vector<nlohmann::json> early_;  // events before anybody listened, until start
    bool keepingEarly_ = true;
};

}  // namespace runner
