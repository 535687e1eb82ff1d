#pragma once

namespace engine {

class Scene;

// The static harbour: quay ground ("Terren"), roads, two docks, ramps, the seabed and the harbour
// water ("Water", a trigger). content/scenes/Harbour.json holds the same objects as data.
void buildHarbour(Scene& scene);

}  // namespace engine
