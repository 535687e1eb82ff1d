#pragma once

// The scene names and object tags game code looks for, spelt once, as Keys is for stored keys.
// They must match the build list and the scene files (tests/e2e play them).
struct SceneNames {
    static constexpr const char* kMainMenu = "Main_Menu";
    static constexpr const char* kLevel1 = "Level1";
    // The menu sound manager's own check; no scene of the build list has this name, so its music
    // slider always turns the menu music.
    static constexpr const char* kGamePlay = "GamePlay";
};

struct Tags {
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kSubmarine = "Submarine";
    static constexpr const char* kMainCamera = "MainCamera";
};
