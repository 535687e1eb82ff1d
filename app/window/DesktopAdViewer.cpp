/*
 * Steps the simulated ad video once a frame while the network shows one. The reward comes before
 * the close is looked at, so closing in the very frame the video reaches its length still pays. It
 * is asked for only while the network does not yet report it as given.
 */
#include "app/window/DesktopAdViewer.h"

#include "engine/input/Input.h"
#include "engine/services/AdVideoLayout.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/ScreenModel.h"

namespace window {

DesktopAdViewer::DesktopAdViewer(engine::Engine& engine, engine::SimulatedAdNetwork& network)
    : engine_(engine), network_(network) {}

void DesktopAdViewer::beginFrame() {
    if (!network_.showing()) return;
    if (network_.shownFor() >= network_.videoSeconds() && !network_.rewarded()) network_.reward();
    if (closeAsked()) network_.close();
}

bool DesktopAdViewer::closeAsked() const {
    const auto* input = engine_.service<engine::Input>();
    if (!input) return false;
    if (input->getKeyDown("escape")) return true;
    if (!input->pointerDown()) return false;
    const auto* screen = engine_.service<engine::ScreenModel>();
    const glm::vec2 size = screen ? screen->size() : engine::ScreenModel::kDefaultSize;
    return engine::AdVideoLayout::of(size).onClose(input->pointerPosition());
}

}  // namespace window
