#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>
#include <string_view>

namespace engine {

class Engine;
class Log;
class Scene;
class SceneObject;
class Time;
class Transform;

// Defined by the physics and UI layers; the core only passes them through.
class Collider;
struct Contact;
class GuiPass;

// A piece of behaviour attached to a scene object. The engine calls the hooks at fixed moments of
// the frame (docs/architecture.md); override them as public members.
class Component : public Tracked {
public:
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Log& log() const;
    Time& time() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, not destroyed, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return runnable_; }
    bool destroyed() const { return !alive(); }
    // Removed at the end of the frame; references read empty from now on.
    void destroy();

    // Lifecycle hooks
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onGui(GuiPass&) {}
    virtual void onDeactivate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onContactStart(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}

    // Timed sequences: run synchronously to the first wait, then resume each frame until done.
    // Deactivating or destroying the object ends them.
    SequenceId startSequence(Task task);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Calls an own public operation by name after a delay of game time. It runs even if the object
    // is deactivated meanwhile; destroying the object cancels it.
    void invoke(std::string_view operation, float delaySeconds, OpArg arg = {});
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

    // Calls a public operation as a binding would; false (and a log line) when there is none. An
    // error inside it ends the call with a log line naming `via` ("binding", "delayed call").
    bool callOperation(std::string_view operation, const OpArg& arg = {}, std::string_view via = "call");

    // The object's first component of the type, or nullptr.
    template <typename T>
    T* getComponent() const;
    // The same, or MissingReference when there is none.
    template <typename T>
    T& require() const;

protected:
    Component() = default;
    // A copy carries the field values, not the identity or the place in a scene.
    Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class DispatchList;

    void deliverCreate();
    void deliverActivate();
    void deliverDeactivate();
    void refreshRunnable();

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool runnable_ = false;
    bool created_ = false;
    bool activated_ = false;
    bool started_ = false;
    bool destroyDelivered_ = false;
    std::uint32_t order_ = 0;  // attachment order on its object
};

namespace detail {

template <typename T>
std::uint32_t hooksOf() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::onStart), decltype(&Component::onStart)>) hooks |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
        hooks |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) hooks |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), decltype(&Component::onAfterFrame)>)
        hooks |= kHookAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::onGui), decltype(&Component::onGui)>) hooks |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>)
        hooks |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onContactStart), decltype(&Component::onContactStart)> ||
                  !std::is_same_v<decltype(&T::onContactEnd), decltype(&Component::onContactEnd)>)
        hooks |= kHookContact;
    return hooks;
}

}  // namespace detail

}  // namespace engine

#include "engine/core/SceneObject.h"

template <typename T>
T* engine::Component::getComponent() const {
    return object_->getComponent<T>();
}

template <typename T>
T& engine::Component::require() const {
    return object_->require<T>();
}
