/*
 * Keeps one button focus for keys and gamepad, and clicks on its behalf. Candidates are gathered
 * afresh on each call, first from the scene and then from the survivors, and tested with the
 * pointer's own hit test, so no list can go stale. Only the focused reference and the highlight
 * flag persist. move, next and submit first see that a focus exists and is shown; if they had to
 * set it, that key press does nothing more.
 */
#include "engine/ui/UiFocus.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

glm::vec2 centreOf(const Button& button) {
    const RectTransform* rect = button.object().getComponent<RectTransform>();
    return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

template <typename F>
void forEachButton(Engine& engine, F&& visit) {
    const auto each = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Button* b : o.getComponents<Button>()) visit(*b);
    };
    engine.scene().forEachObject(each);
    engine.survivors().forEachObject(each);
}

}  // namespace

bool UiFocus::reachableNow(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.isInteractable()) return false;
    const RectTransform* rect = button.object().getComponent<RectTransform>();
    if (!rect || !rect->enabled()) return false;
    return UiEvents(engine_).hitTest(rect->screenRect().center()) == &button;
}

Button* UiFocus::focused() const {
    // The reference outlives a covering overlay, so the focus returns afterwards unless a key has
    // moved it meanwhile.
    Button* b = focused_.get();
    return b && reachableNow(*b) ? b : nullptr;
}

std::vector<Button*> UiFocus::reachable() const {
    std::vector<Button*> found;
    forEachButton(engine_, [&](Button& b) {
        if (b.clickable() && reachableNow(b)) found.push_back(&b);
    });
    return found;
}

bool UiFocus::holdControlsReachable() const {
    bool any = false;
    forEachButton(engine_, [&](Button& b) {
        if (!any && !b.clickable() && reachableNow(b)) any = true;
    });
    return any;
}

void UiFocus::setFocused(Button* button) {
    focused_.reset(button);
    shown_ = button != nullptr;
}

// False promises a shown, reachable focus, which lets move dereference focused(). True also covers
// the case where no button is reachable.
bool UiFocus::focusFirstIfNone() {
    if (focused() && shown_) return false;
    const std::vector<Button*> all = reachable();
    // A hidden but reachable focus is shown again where it was, not moved to the first button.
    if (Button* current = focused()) {
        setFocused(current);
        return true;
    }
    setFocused(all.empty() ? nullptr : all.front());
    return true;
}

// Nearest button ahead, with sideways offset weighing double so a move stays in its row or column.
void UiFocus::move(glm::vec2 direction) {
    if (focusFirstIfNone()) return;
    Button* from = focused();
    const glm::vec2 origin = centreOf(*from);
    const glm::vec2 ahead = glm::normalize(direction);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : reachable()) {
        if (b == from) continue;
        const glm::vec2 d = centreOf(*b) - origin;
        const float along = glm::dot(d, ahead);
        if (along <= 0.5f) continue;
        const float side = std::abs(d.x * ahead.y - d.y * ahead.x);
        // A button 100 ahead and 30 aside scores 160 and loses to one 150 straight ahead.
        const float score = along + 2.0f * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) setFocused(best);
}

void UiFocus::next(bool backwards) {
    if (focusFirstIfNone()) return;
    const std::vector<Button*> all = reachable();
    const auto at = std::find(all.begin(), all.end(), focused());
    // A focused hold-only button is not in the list, so there is no place to step from.
    if (at == all.end()) return;
    const auto index = static_cast<std::ptrdiff_t>(at - all.begin());
    const auto count = static_cast<std::ptrdiff_t>(all.size());
    // Adding count - 1 steps back without a negative remainder: from index 0 of 4, (0 + 3) % 4 is
    // 3.
    setFocused(all[static_cast<std::size_t>((index + (backwards ? count - 1 : 1)) % count)]);
}

bool UiFocus::submit() {
    Button* b = focused();
    if (!b || !shown_) {
        focusFirstIfNone();
        return false;
    }
    Ref<Button> keep(b);
    return keep->click();
}

bool UiFocus::cancel() {
    // Later matches overwrite earlier ones, so the last in drawing order wins.
    Button* topmost = nullptr;
    forEachButton(engine_, [&](Button& b) {
        if (b.cancel() && reachableNow(b)) topmost = &b;
    });
    return topmost && topmost->click();
}

}  // namespace engine
