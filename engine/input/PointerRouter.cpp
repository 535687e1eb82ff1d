#include "engine/input/PointerRouter.h"

#include "engine/input/Input.h"

namespace engine {

PointerRouter::PointerRouter(Engine& engine, Input& input) : engine_(engine), input_(input) {}

void PointerRouter::beginFrame() {
    const std::uint64_t frame = input_.frame();
    for (const Input::Pointer& p : input_.pointers()) {
        Tracked& t = pointers_[p.id];
        if (!t.ui) t.ui = std::make_unique<UiEvents>(engine_);
        // The pointer's own state is settled before the UI reacts, so whatever a control does
        // cannot leave it held or moved.
        const glm::vec2 before = t.position;
        t.position = p.position;
        if (p.downFrame == frame && !t.held) {
            t.held = true;
            t.ui->pointerDown(p.position);
        } else if (t.held && p.position != before) {
            t.ui->pointerMove(p.position);
        }
        if (p.upFrame == frame && t.held) {
            t.held = false;
            t.ui->pointerUp(p.position);
        }
    }
    std::erase_if(pointers_,
                  [this](const auto& entry) { return !entry.second.held && !input_.pointer(entry.first); });
}

}  // namespace engine
