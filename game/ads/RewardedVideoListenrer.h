#pragma once

// A screen that offers a rewarded video; the ad controller calls it back once the player has
// earned the reward, and each screen pays its own fixed amount.
class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    virtual void RewardedVideoComplete() = 0;

protected:
    RewardedVideoListenrer() = default;
    RewardedVideoListenrer(const RewardedVideoListenrer&) = default;
    RewardedVideoListenrer& operator=(const RewardedVideoListenrer&) = default;
};
