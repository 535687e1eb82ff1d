/*
 * Assembles an engine with its services, loads the game's content into it and advances it a frame
 * at a time. The constructor wires the parts together, start must follow to load content and the
 * first scene, and frame then passes input on and steps the engine. Logs, analytics, scene loads,
 * device calls and simulated ad requests meet in one event stream, which is held back for a
 * listener until start has finished.
 */
#include "app/runner/GameSession.h"

#include "app/runner/ScriptProbe.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/input/FocusKeys.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/ExecutorPump.h"
#include "engine/services/MainLoopExecutor.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/StoreCommit.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/UiFocus.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "game/GameTypes.h"
#include "game/ads/CustomAnalytics.h"
#include "game/state/GameConstants.h"
#include "game/state/Names.h"

#include <iostream>

namespace runner {

GameSession::GameSession(const SessionOptions& options)
    : GameSession(options, SessionBackends::headless(options.frameTime)) {}

// Type registration comes first because the scene loader is built on it, and the engine precedes
// the services it is given. Backends are moved out piece by piece, so a part already handed over
// must not be used again.
GameSession::GameSession(SessionOptions options, SessionBackends backends) : options_(std::move(options)) {
    engine::registerEngineTypes(types_);
    registerGameTypes(types_);
    if (options_.scriptProbe) types_.add<ScriptProbe>();
    GameConstants::describe(processValues_);

    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{options_.seed, options_.logToConsole});
    engine_->setClock(std::move(backends.clock));
    engine::Log& log = engine_->log();
    // Attached before the store and the other services are made, so what they log while being set
    // up also becomes events.
    log.addListener([this](const std::string& line) { emit({{"type", "log"}, {"text", line}}); });

    // With no folder given, chosen stays empty and the data folder code picks the place.
    std::optional<std::filesystem::path> chosen;
    if (!options_.dataDir.empty()) chosen = options_.dataDir;
    dataFolder_ = engine::DataFolder::prepare(chosen);
    const std::filesystem::path& data = dataFolder_;
    // The player hears of lost or unsaved progress even when the log stays off the console.
    auto notice = [console = options_.logToConsole](const std::string& line) {
        if (!console) std::cerr << "portside: " << line << std::endl;
    };
    // Shared with the engine; the destructor gives up this reference first, so that the engine's
    // can be the last.
    store_ = std::shared_ptr<engine::PersistentStore>(
        engine::PersistentStore::open(data / "store.db", log, notice));
    engine_->provide(store_);
    engine::StoreCommit::install(*engine_, *store_);

    device_ = std::make_shared<engine::DeviceServices>(log);
    wireDevice(backends);
    engine_->provide(device_);

    analytics_ = std::make_shared<engine::AnalyticsSink>(data);
    // Gives analytics records the same shape as other events; a missing name becomes an empty
    // string and missing params an empty object.
    analytics_->addListener([this](const nlohmann::json& e) {
        emit({{"type", "event"},
              {"name", e.value("event", "")},
              {"params", e.value("params", nlohmann::json::object())}});
    });
    engine_->provide(analytics_);

    executor_ = std::make_shared<engine::MainLoopExecutor>(log);
    engine_->provide(executor_);
    wireAds(std::move(backends.ads), engine::ExecutorPump::install(*engine_, *executor_));

    engine::Input& input = engine::Input::install(*engine_);
    input_ = std::make_shared<engine::InputMapper>(input);
    engine_->provide(input_);
    inputSource_ = std::move(backends.input);
    engine::AudioMixer::install(*engine_, std::move(backends.audio));
    engine_->provide(std::make_shared<engine::GraphicsDevice>());
    engine::installPresentation(*engine_);

    auto assets = std::make_shared<engine::AssetLibrary>();
    assets->setContentRoot(options_.contentRoot);
    engine_->provide(assets);
    loader_ = std::make_unique<engine::SceneLoader>(types_, options_.contentRoot);
    engine::PhysicsLimits::install(loader_->codec());
    engine::VehicleDefinitions::addLimits(loader_->codec());
    for (const std::string& type : engine::AssetLibrary::assetTypes()) {
        // The decoder keeps its own hold on the library and its own copy of the type name, since
        // the loop variable is gone by the time it is called.
        loader_->addAssetDecoder(
            type, [assets, type](const nlohmann::json& value, void* field, std::string& error) {
                return assets->decode(type, value, field, error);
            });
        loader_->codec().addAssetEncoder(
            type, [assets, type](const void* field) { return assets->encode(type, field); });
    }

    // Pictures drawn by name are sized from the library's textures.
    if (auto* gui = engine_->service<engine::GuiPass>()) {
        gui->setTextureSizeSource([assets](const std::string& name) {
            if (engine::TextureRef texture = assets->texture(name))
                return glm::vec2(static_cast<float>(texture->width), static_cast<float>(texture->height));
            // An unknown picture reports a size of zero.
            return glm::vec2(0.0f);
        });
    }

    // systems_ owns the systems while the engine is handed a reference, so they have to outlive
    // it; the destructor resets the engine before members go.
    systems_.push_back(std::make_unique<engine::PointerRouter>(*engine_, input));
    engine_->addSystem(*systems_.back(), engine::SystemSlot::PointerRouting);
    auto focus = std::make_shared<engine::UiFocus>(*engine_);
    engine_->provide(focus);
    systems_.push_back(std::make_unique<engine::FocusKeys>(input, *focus));
    engine_->addSystem(*systems_.back(), engine::SystemSlot::PointerRouting);

    engine_->scenes().addLoadListener([this](const std::string& name, int index) {
        emit({{"type", "scene"}, {"name", name}, {"index", index}});
    });
}

// Rumble and link opening are reported as events first and then passed to the backend, if it has
// one. Without a backend the event is all that happens.
void GameSession::wireDevice(SessionBackends& backends) {
    device_->setRumble([this, rumble = std::move(backends.rumble)] {
        emit({{"type", "vibration"}, {"count", device_->vibrations()}});
        if (rumble) rumble();
    });
    device_->setOpener([this, opener = std::move(backends.opener)](const std::string& url) {
        emit({{"type", "url"}, {"url", url}});
        if (opener) opener(url);
    });
}

void GameSession::wireAds(std::shared_ptr<engine::AdNetwork> network, engine::ExecutorPump& pump) {
    ads_ = std::move(network);
    // Null for another kind of network, which then gets neither ad-request events nor paced
    // answers. The pointer does not own; ads_ keeps the object alive.
    simulatedAds_ = dynamic_cast<engine::SimulatedAdNetwork*>(ads_.get());
    if (simulatedAds_) {
        simulatedAds_->onRequest = [this](const engine::AdRequest& r) {
            emit({{"type", "ad-request"},
                  {"adUnit", r.adUnit},
                  {"keywords", r.keywords},
                  {"extras", r.extras}});
        };
        // A paced network raises, on its own thread, every answer due by now, so each run sees it
        // in the same frame.
        if (simulatedAds_->paced())
            pump.setBeforeRun(
                [this] { simulatedAds_->deliverUntil(engine_->time().realtimeSinceStartup()); });
    }
    engine_->provide<engine::AdNetwork>(ads_);
}

GameSession::~GameSession() {
    // Scenes go first: their components still talk to the services on the way out. The store goes
    // with the engine's services, so its last save can still use the engine's log.
    store_.reset();
    engine_.reset();
    // analytics_ is still held here, so the pointer is valid, and it stays attached while the
    // scenes are torn down.
    CustomAnalytics::detach(analytics_.get());
}

// Analytics are attached before any content loads, so the first scene can already report. Early
// events are dropped whether the start succeeded or not.
bool GameSession::start(std::string& error) {
    CustomAnalytics::attach(analytics_.get(), &engine_->log());
    const bool started = startContent(error);
    // Listeners come before start; a session nobody listens to keeps nothing.
    keepingEarly_ = false;
    early_.clear();
    return started;
}

// Loads assets, scenes and vehicle definitions in turn and the starting scene last, so that its
// components find everything in place. The first failure ends it.
bool GameSession::startContent(std::string& error) {
    const std::filesystem::path assets = options_.contentRoot / "assets.json";
    std::error_code absent;
    // The asset file is optional, but only when truly absent. The link itself is examined, so a
    // link to a missing file still goes to loadFile. The error code form keeps the check from
    // throwing.
    if (std::filesystem::symlink_status(assets, absent).type() != std::filesystem::file_type::not_found) {
        if (!engine_->service<engine::AssetLibrary>()->loadFile(assets, error)) return false;
    }
    if (!loader_->install(engine_->scenes(), error)) return false;
    if (!loader_->validateAll(error)) return false;
    auto vehicles = engine::VehicleDefinitions::load(*loader_, error);
    if (!vehicles) return false;
    engine_->provide(std::make_shared<engine::VehicleDefinitions>(std::move(*vehicles)));
    // The game's name for the camera the screen shows.
    if (auto* graphics = engine_->service<engine::GraphicsDevice>())
        graphics->setMainCameraTag(Tags::kMainCamera);
    // Also guards front() below, which needs at least one entry.
    if (engine_->scenes().buildList().empty()) {
        error = "the build list is empty";
        return false;
    }
    if (!options_.startScene.empty()) {
        if (engine_->scenes().loadNow(options_.startScene)) return true;
        error = "the content has no scene named " + options_.startScene;
        return false;
    }
    if (!engine_->scenes().loadNow(engine_->scenes().buildList().front().index)) {
        error = "the first scene could not be loaded";
        return false;
    }
    return true;
}

// Input is polled first so that this frame already sees it.
void GameSession::frame() {
    if (inputSource_) inputSource_->poll(*input_);
    engine_->frame();
}

// The input source is offered the key first; when it takes it, the mapper is left alone, or the
// key would count twice.
void GameSession::giveKey(std::string_view name, bool down) {
    if (inputSource_ && inputSource_->giveKey(name, down)) return;
    if (down)
        input_->keyDown(name);
    else
        input_->keyUp(name);
}

void GameSession::givePointer(glm::vec2 screen, bool down) {
    if (inputSource_ && inputSource_->givePointer(screen, down)) return;
    if (down)
        input_->pointerDown(screen.x, screen.y);
    else
        input_->pointerUp(screen.x, screen.y);
}

// The first listener receives what was stored, in order, before anything new. The store is then
// emptied, so a second listener hears only later events.
void GameSession::onEvent(std::function<void(const nlohmann::json&)> listener) {
    for (const auto& event : early_) listener(event);
    early_.clear();
    listeners_.push_back(std::move(listener));
}

// Events are stored only while nobody listens and start has not finished; after that, an event
// without a listener is lost.
void GameSession::emit(const nlohmann::json& event) {
    if (listeners_.empty() && keepingEarly_) early_.push_back(event);
    for (auto& l : listeners_) l(event);
}

}  // namespace runner
