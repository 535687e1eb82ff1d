#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Engine;
class Scene;

struct BuildEntry {
    int index = 0;
    std::string name;
    std::string file;  // for the content loader; empty for scenes built in code
};

// Progress of a background load: 0 to 1, done once the new scene has replaced the old one.
struct LoadProgress {
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
};

// The build list and scene changes. Builders fill a fresh scene; a builder that fails leaves the
// current scene as it was. A scene is never swapped under game code that is running: a request made
// from a hook, from an operation or during another swap waits (see loadNow), and the latest request
// wins.
class SceneManager {
public:
    using Builder = std::function<bool(Scene& scene, const BuildEntry& entry, std::string& error)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void setBuildList(std::vector<BuildEntry> entries);
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    void setBuilder(Builder builder) { builder_ = std::move(builder); }
    const BuildEntry* find(std::string_view name) const;
    const BuildEntry* find(int index) const;

    // Replaces the current scene at the end of this frame (between frames: of the next one; during
    // a swap: of the frame after it). False (and a log line) for an unknown scene.
    bool load(std::string_view name);
    bool load(int index);
    // Replaces it a few frames later; progress is readable meanwhile. Nullptr for an unknown scene.
    std::shared_ptr<const LoadProgress> loadInBackground(std::string_view name);
    std::shared_ptr<const LoadProgress> loadInBackground(int index);
    // Replaces it right now when no game code runs (start-up, tests, the runner's `scene`); false
    // when it could not be loaded. Asked for during a swap (a creation or teardown hook) it follows
    // as soon as that swap ends; from game code otherwise it waits for the end of the frame like
    // load().
    bool loadNow(std::string_view name);
    bool loadNow(int index);

    // Told after each scene change (the runner's --events).
    void addLoadListener(std::function<void(const std::string& name, int index)> listener) {
        loadListeners_.push_back(std::move(listener));
    }

    const std::string& currentName() const;
    int currentIndex() const;
    bool loading() const { return pending_.has_value(); }
    // True while one scene replaces another (its teardown and its awakening hooks run).
    bool swapping() const { return swapping_; }

    // Called by the engine at the end of each frame.
    void applyPending();
    // Called by the engine as it shuts down: requests from the last teardown hooks are refused.
    void close();

    // Frames a background load takes before it replaces the scene.
    static constexpr int kBackgroundFrames = 3;
    // Scenes asked for at once from each other's hooks follow in a row at most this often; the rest
    // waits for the end of the next frame, so two scenes loading each other cannot hang the game.
    static constexpr int kSwapsInARow = 8;

private:
    struct Pending {
        BuildEntry entry;
        int framesLeft = 0;
        std::shared_ptr<LoadProgress> progress;
        bool atOnce = false;  // loadNow: follows a swap under way as soon as it ends
    };

    // The entry, or nullptr with the log line for an unknown scene.
    const BuildEntry* known(std::string_view name) const;
    const BuildEntry* known(int index) const;
    const BuildEntry* resolve(const BuildEntry* entry, const std::string& what) const;
    bool requestAtFrameEnd(const BuildEntry* entry);
    std::shared_ptr<const LoadProgress> requestInBackground(const BuildEntry* entry);
    bool requestNow(const BuildEntry* entry);
    void request(const BuildEntry& entry, int frames, std::shared_ptr<LoadProgress> progress, bool atOnce);
    bool swapWhileDue();
    bool replace(const BuildEntry& entry);

    Engine& engine_;
    std::vector<BuildEntry> buildList_;
    Builder builder_;
    std::optional<Pending> pending_;
    bool swapping_ = false;
    bool closed_ = false;
    std::vector<std::function<void(const std::string&, int)>> loadListeners_;
};

}  // namespace engine
