#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The persistent store's keys, spelt once. Their defaults differ from reader to reader, so each
// reader writes its own next to the read.
struct Keys {
    static constexpr std::string_view kSelectedLevel = "Selected_level";  // int, 1-based
    static constexpr std::string_view kXp = "XP";
    static constexpr std::string_view kShip = "SHIP";                     // livery index, 0-based
    static constexpr std::string_view kSelectedHorse = "Selected Horse";  // ship number, 1-based
    static constexpr std::string_view kTruckSelected = "TruckSelected";
    static constexpr std::string_view kSelectedMode = "SelectedMode";
    static constexpr std::string_view kFerryUnlocked = "FerryUnlocked";
    static constexpr std::string_view kModeUnlockedOnce = "ModeUnlockedOnce";
    static constexpr std::string_view kGpMm = "GP_MM";  // left gameplay by the home button
    static constexpr std::string_view kConsentAccepted = "ConsentAccepted";
    static constexpr std::string_view kConsentAnswer = "ConsentAnswer";  // int: 1 personalised ads, 0 not
    static constexpr std::string_view kIsFirst = "isFirst";
    static constexpr std::string_view kRateus = "rateus";  // the star dialog; not the same key as kRateUs
    static constexpr std::string_view kRateUs = "RateUs";
    static constexpr std::string_view kMusicValue = "MusicValue";
    static constexpr std::string_view kFxValue = "FXValue";

    // The highest playable level of a mode: "UnlockedMode" + id + "UnlockedLevel".
    static std::string unlockedLevel(std::int32_t modeId);
    // Whether truck n (1-based) is owned: "unLockTruck" + n.
    static std::string unlockTruck(std::int32_t truckNumber);
};
