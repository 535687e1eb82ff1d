/*
 * Swaps a HUD between touch controls and key hints. onFrame() polls the last device used and calls
 * show() when it differs from keysShown_, so the canvas is touched on a change rather than every
 * frame.
 */
#include "engine/input/DeviceControls.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void DeviceControls::describe(TypeBuilder<DeviceControls>& t) {
    t.name("DeviceControls")
        .field("touchControls", &DeviceControls::touchControls)
        .field("keyHints", &DeviceControls::keyHints);
}

void DeviceControls::onStart() {
    // Called outright, because keysShown_ already starts false and onFrame() would see no change
    // to act on.
    show(false);
}

void DeviceControls::onFrame() {
    const Input* input = engine().service<Input>();
    // Without an Input service the touch controls stay up.
    const bool keys = input && input->lastDevice() == InputDevice::Keys;
    if (keys != keysShown_) show(keys);
}

void DeviceControls::show(bool keys) {
    keysShown_ = keys;
    for (const Ref<SceneObject>& control : touchControls) {
        SceneObject* o = control.get();
        if (!o) continue;
        CanvasGroup* group = o->getComponent<CanvasGroup>();
        // A control without a group gets one here and keeps it.
        if (!group) group = &o->addComponent<CanvasGroup>();
        group->setAlpha(keys ? 0.0f : 1.0f);
        group->setInteractable(!keys);
        group->setBlocksRaycasts(!keys);
    }
    if (SceneObject* hints = keyHints.get()) hints->setActive(keys);
}

}  // namespace engine
