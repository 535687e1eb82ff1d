#pragma once

#include "engine/core/Binding.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

// A push button. Its bindings (scene data) and listeners (code) run only while it is interactable
// and active in the hierarchy; otherwise a press, release or click is ignored. Between a press it
// took and the next release it is held, as pedals and steering buttons read it; hiding it lets go,
// since the release will never reach it.
class Button : public Selectable {
public:
    static void describe(TypeBuilder<Button>& t);

    // Each returns whether the event was delivered.
    bool click();
    bool press();    // pointer down
    bool release();  // pointer up
    // Pressed and not yet released, and still interactable.
    bool held() const { return held_ && isInteractable(); }

    void addClickListener(std::function<void()> listener) { clickListeners_.add(std::move(listener)); }
    void addPressListener(std::function<void()> listener) { pressListeners_.add(std::move(listener)); }
    void addReleaseListener(std::function<void()> listener) { releaseListeners_.add(std::move(listener)); }

    // Works by clicks (bindings or listeners), as menu buttons do; pedals and steering only hold.
    bool clickable() const { return !onClick_.empty() || !clickListeners_.empty(); }
    // Escape (and a gamepad's back button) clicks the topmost reachable one of these.
    bool cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }

    std::vector<Binding>& onClick() { return onClick_; }
    std::vector<Binding>& onPress() { return onPress_; }
    std::vector<Binding>& onRelease() { return onRelease_; }

    void onPointerDown(glm::vec2) override { press(); }
    void onPointerUp(glm::vec2) override { release(); }
    void onPointerClick(glm::vec2) override { click(); }

    void onDeactivate() override { held_ = false; }

private:
    bool deliver(const std::vector<Binding>& bindings, const ListenerList<>& listeners,
                 std::string_view moment);

    std::vector<Binding> onClick_, onPress_, onRelease_;
    ListenerList<> clickListeners_, pressListeners_, releaseListeners_;
    bool held_ = false;
    bool cancel_ = false;
};

}  // namespace engine
