/*
 * Turns the frame's pointer state into press, move and release calls on the UI. Each pointer id
 * has its own UiEvents, kept in pointers_ until the pointer is neither held nor known to Input.
 */
#include "engine/input/PointerRouter.h"

#include "engine/input/Input.h"

namespace engine {

PointerRouter::PointerRouter(Engine& engine, Input& input) : engine_(engine), input_(input) {}

void PointerRouter::beginFrame() {
    const std::uint64_t frame = input_.frame();
    for (const Input::Pointer& p : input_.pointers()) {
        Tracked& t = pointers_[p.id];
        if (!t.ui) t.ui = std::make_unique<UiEvents>(engine_);
        if (p.downFrame == frame && !t.held) {
            t.ui->pointerDown(p.position);
            t.held = true;
        } else if (t.held && p.position != t.position) {
            t.ui->pointerMove(p.position);
        }
        // Not an else branch, so a tap that goes down and up within one frame sends both.
        if (p.upFrame == frame && t.held) {
            t.ui->pointerUp(p.position);
            t.held = false;
        }
        t.position = p.position;
    }
    std::erase_if(pointers_, [this](const auto& entry) { return !entry.second.held && !input_.pointer(entry.first); });
}

}  // namespace engine
