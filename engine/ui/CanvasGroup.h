#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates a UI subtree: alpha multiplies down the hierarchy, and a non-interactable or
// non-blocking group anywhere above an element switches its controls off or lets pointers pass.
class CanvasGroup : public Component {
public:
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha() const;
    void setAlpha(float a);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // What the groups on an object and its ancestors add up to.
    static float alphaAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);
    static bool blocksRaycastsAt(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
