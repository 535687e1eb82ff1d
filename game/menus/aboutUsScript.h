#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>

// The about panel's links to the maker's pages and to other games.
class aboutUsScript : public engine::Component {
public:
    engine::Ref<engine::AudioSource> ButtonClick;
    std::string facebookUrl;
    std::string twitterUrl;
    std::string gPlusUrl;
    std::string youtubeUrl;
    std::string moreGamesUrl;
    std::string game1Url;
    std::string game2Url;
    std::string game3Url;
    std::string game4Url;

    static void describe(engine::TypeBuilder<aboutUsScript>& t);

    void facebookButtonClicked();
    void twitterButtonClicked();
    void gPlusButtonClicked();
    void youtubeButtonClicked();
    void moreButtonClicked();
    void game1Clicked();
    void game2Clicked();
    void game3Clicked();
    void game4Clicked();
    // The panel opens and closes through the buttons' other bindings.
    void crossButtonClicked() {}
    void aboutUsButtonClicked() {}

private:
    void clickAndOpen(const std::string& url);
    void open(const std::string& url);
};
