#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>
#include <string>

// The star-rating dialog: five stars, a submit button, and the store page for four or five.
class handleRateUs : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Stars;  // its first five children are the stars, left to right
    engine::SpriteRef ClickedStar;
    engine::SpriteRef UnclickedStar;
    std::int32_t StarsRatted = 0;
    engine::Ref<engine::SceneObject> RateUsBox;
    engine::Ref<engine::SceneObject> ThanksBox;
    engine::Ref<engine::SceneObject> RateUsButton;
    engine::Ref<engine::SceneObject> SubmitButton;
    std::string storePageUrl;

    static constexpr std::int32_t kStarCount = 5;
    // Ratings above this send the player to the store page.
    static constexpr std::int32_t kStoreRatingAbove = 3;

    static void describe(engine::TypeBuilder<handleRateUs>& t);

    void onActivate() override;

    void starCliked(std::int32_t index);
    void RateUsSubmit();

private:
    void showStars(std::int32_t lit);
};
