/*
 * Draws one yellow label across the top while the store reports its session apart, and nothing
 * when the store or the GUI pass is missing.
 */
#include "app/window/StoreNotice.h"

#include "engine/store/PersistentStore.h"
#include "engine/ui/GuiPass.h"

namespace window {

void StoreNotice::beginGui() {
    const auto* store = engine_.service<engine::PersistentStore>();
    engine::GuiPass* pass = engine_.service<engine::GuiPass>();
    if (!store || !pass || !store->sessionApart()) return;
    const glm::vec2 screen = pass->screenSize();
    constexpr float kHeight = 28.0f;
    pass->setColor(engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
    pass->drawLabel({8.0f, 4.0f, screen.x - 16.0f, kHeight}, kText);
    // Back to the default colour, so the label's yellow does not carry over to later drawing.
    pass->setColor(engine::Color{});
}

}  // namespace window
