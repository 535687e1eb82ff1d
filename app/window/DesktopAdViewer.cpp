/*
 * Times an ad from the first frame that finds it showing: one first seen at 10.0 s is rewarded,
 * then closed, on the first frame at or after 11.5 s.
 */
#include "app/window/DesktopAdViewer.h"

#include "engine/services/AdNetwork.h"

namespace window {

DesktopAdViewer::DesktopAdViewer(engine::Engine& engine, engine::SimulatedAdNetwork& network)
    : engine_(engine), network_(network) {}

void DesktopAdViewer::beginFrame() {
    if (!network_.showing()) {
        shownAt_.reset();
        return;
    }
    const double now = engine_.time().realtimeSinceStartup();
    if (!shownAt_) shownAt_ = now;
    if (now - *shownAt_ < kVideoSeconds) return;
    network_.reward();
    network_.close();
    shownAt_.reset();
}

}  // namespace window
