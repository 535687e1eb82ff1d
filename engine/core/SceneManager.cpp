/*
 * Takes requests to change scene by name or index, holds at most one pending, and swaps the
 * running scene for a newly built one. Loads at frame end and in the background wait for
 * applyPending, while loadNow swaps at once unless game code or another swap is running. The new
 * scene is built completely before the old one is given up, so a build that reports failure leaves
 * the current scene in place.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <string>

namespace engine {

// The find and known functions return pointers into this list, so one obtained earlier must not be
// used after this call.
void SceneManager::setBuildList(std::vector<BuildEntry> entries) {
    buildList_ = std::move(entries);
}

// With duplicate names the first entry wins.
const BuildEntry* SceneManager::find(std::string_view name) const {
    for (const auto& e : buildList_)
        if (e.name == name) return &e;
    return nullptr;
}

const BuildEntry* SceneManager::find(int index) const {
    for (const auto& e : buildList_)
        if (e.index == index) return &e;
    return nullptr;
}

const BuildEntry* SceneManager::known(std::string_view name) const {
    return resolve(find(name), "'" + std::string(name) + "'");
}

const BuildEntry* SceneManager::known(int index) const {
    return resolve(find(index), std::to_string(index));
}

// Warns about a missing entry and passes the null on; the request functions turn it into a
// refusal.
const BuildEntry* SceneManager::resolve(const BuildEntry* entry, const std::string& what) const {
    if (!entry) engine_.log().warn("scene {} is not in the build list; staying in '{}'", what, currentName());
    return entry;
}

bool SceneManager::load(std::string_view name) {
    return requestAtFrameEnd(known(name));
}
bool SceneManager::load(int index) {
    return requestAtFrameEnd(known(index));
}

std::shared_ptr<const LoadProgress> SceneManager::loadInBackground(std::string_view name) {
    return requestInBackground(known(name));
}
std::shared_ptr<const LoadProgress> SceneManager::loadInBackground(int index) {
    return requestInBackground(known(index));
}

bool SceneManager::loadNow(std::string_view name) {
    return requestNow(known(name));
}
bool SceneManager::loadNow(int index) {
    return requestNow(known(index));
}

// True means the request was accepted, not that the scene has loaded.
bool SceneManager::requestAtFrameEnd(const BuildEntry* entry) {
    if (!entry || closed_) return false;
    request(*entry, 0, nullptr, false);
    return true;
}

std::shared_ptr<const LoadProgress> SceneManager::requestInBackground(const BuildEntry* entry) {
    if (!entry || closed_) return nullptr;
    auto progress = std::make_shared<LoadProgress>();
    request(*entry, kBackgroundFrames, progress, false);
    return progress;
}

bool SceneManager::requestNow(const BuildEntry* entry) {
    if (!entry || closed_) return false;
    request(*entry, 0, nullptr, true);
    // Swapping the scene under the hooks or the swap that are running would free what they stand on.
    if (swapping_ || engine_.runningGameCode()) return true;
    return swapWhileDue();
}

void SceneManager::request(const BuildEntry& entry, int frames, std::shared_ptr<LoadProgress> progress,
                           bool atOnce) {
    // The latest request wins; one it replaces never completes.
    if (pending_ && pending_->progress) pending_->progress->failed = true;
    pending_ = Pending{entry, frames, std::move(progress), atOnce};
}

const std::string& SceneManager::currentName() const {
    return engine_.scene().name();
}

int SceneManager::currentIndex() const {
    return engine_.scene().buildIndex();
}

void SceneManager::applyPending() {
    if (!pending_) return;
    if (pending_->framesLeft > 0) {
        --pending_->framesLeft;
        if (pending_->progress) {
            const float done = static_cast<float>(kBackgroundFrames - pending_->framesLeft);
            // Rises evenly to 0.9 and leaves the rest for the finished swap. If kBackgroundFrames
            // were 3, three calls would give 0.3, 0.6 and 0.9, and the fourth would swap.
            pending_->progress->progress = 0.9f * done / static_cast<float>(kBackgroundFrames);
        }
        return;
    }
    swapWhileDue();
}

bool SceneManager::swapWhileDue() {
    // The due request, then each one asked for at once by the hooks of the swap before it.
    bool loaded = false;
    // The bound ends a chain of scenes that each load another at once; a request left over stays
    // pending for applyPending.
    for (int swaps = 0; swaps < kSwapsInARow && pending_ && pending_->framesLeft == 0; ++swaps) {
        // A plain load made by a hook is due as well, but it waits for the next applyPending.
        if (swaps > 0 && !pending_->atOnce) break;
        // Taken out before the swap, so a request made by its hooks neither overwrites this one
        // nor marks its progress as failed.
        Pending p = std::move(*pending_);
        pending_.reset();
        swapping_ = true;
        const bool ok = replace(p.entry);
        swapping_ = false;
        if (p.progress) {
            p.progress->done = ok;
            p.progress->failed = !ok;
            if (ok) p.progress->progress = 1.0f;
        }
        // The caller asked about its own request, which is the first; later swaps do not change
        // the answer.
        if (swaps == 0) loaded = ok;
    }
    return loaded;
}

void SceneManager::close() {
    closed_ = true;
    if (pending_ && pending_->progress) pending_->progress->failed = true;
    pending_.reset();
}

bool SceneManager::replace(const BuildEntry& entry) {
    auto next = std::make_unique<Scene>(engine_, entry.name, entry.index);
    std::string error;
    bool built = true;
    try {
        // Without a builder the scene stays empty and counts as built.
        built = !builder_ || builder_(*next, entry, error);
    } catch (const std::exception& e) {
        built = false;
        error = e.what();
    }
    if (!built) {
        engine_.log().error("scene '{}' could not be loaded: {}; staying in '{}'", entry.name, error,
                            currentName());
        // The unfinished scene is freed on return, and the engine has not been touched yet.
        return false;
    }
    engine_.replaceScene(std::move(next));
    // Listeners are told after the swap, and not at all when the build failed.
    for (auto& listener : loadListeners_) listener(entry.name, entry.index);
    return true;
}

}  // namespace engine
