#pragma once

// A screen that offers a rewarded video and pays its own reward once the player has earned it.
class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    virtual void RewardedVideoComplete() = 0;

protected:
    RewardedVideoListenrer() = default;
    RewardedVideoListenrer(const RewardedVideoListenrer&) = default;
    RewardedVideoListenrer& operator=(const RewardedVideoListenrer&) = default;
};
