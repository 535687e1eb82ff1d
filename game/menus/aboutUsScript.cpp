/*
 * Opens web links from the about panel's buttons through the device services. Each handler passes
 * its own URL field to one of two private helpers: the five page buttons use clickAndOpen, which
 * plays the click first, and the four game buttons call open directly. The URL fields reach
 * openUrl unchanged.
 */
#include "game/menus/aboutUsScript.h"

#include "game/menus/Services.h"

void aboutUsScript::describe(engine::TypeBuilder<aboutUsScript>& t) {
    using A = aboutUsScript;
    t.name("aboutUsScript")
        .field("ButtonClick", &A::ButtonClick)
        .field("facebookUrl", &A::facebookUrl)
        .field("twitterUrl", &A::twitterUrl)
        .field("gPlusUrl", &A::gPlusUrl)
        .field("youtubeUrl", &A::youtubeUrl)
        .field("moreGamesUrl", &A::moreGamesUrl)
        .field("game1Url", &A::game1Url)
        .field("game2Url", &A::game2Url)
        .field("game3Url", &A::game3Url)
        .field("game4Url", &A::game4Url)
        .op("facebookButtonClicked", &A::facebookButtonClicked)
        .op("twitterButtonClicked", &A::twitterButtonClicked)
        .op("gPlusButtonClicked", &A::gPlusButtonClicked)
        .op("youtubeButtonClicked", &A::youtubeButtonClicked)
        .op("moreButtonClicked", &A::moreButtonClicked)
        .op("game1Clicked", &A::game1Clicked)
        .op("game2Clicked", &A::game2Clicked)
        .op("game3Clicked", &A::game3Clicked)
        .op("game4Clicked", &A::game4Clicked)
        .op("crossButtonClicked", &A::crossButtonClicked)
        .op("aboutUsButtonClicked", &A::aboutUsButtonClicked);
}

void aboutUsScript::facebookButtonClicked() {
    clickAndOpen(facebookUrl);
}
void aboutUsScript::twitterButtonClicked() {
    clickAndOpen(twitterUrl);
}
void aboutUsScript::gPlusButtonClicked() {
    clickAndOpen(gPlusUrl);
}
void aboutUsScript::youtubeButtonClicked() {
    clickAndOpen(youtubeUrl);
}
void aboutUsScript::moreButtonClicked() {
    clickAndOpen(moreGamesUrl);
}
// The other games' links open without a click.
void aboutUsScript::game1Clicked() {
    open(game1Url);
}
void aboutUsScript::game2Clicked() {
    open(game2Url);
}
void aboutUsScript::game3Clicked() {
    open(game3Url);
}
void aboutUsScript::game4Clicked() {
    open(game4Url);
}

// ButtonClick is dereferenced before the link opens, so the five page buttons need it bound, while
// the game buttons work without it.
void aboutUsScript::clickAndOpen(const std::string& url) {
    ButtonClick->play();
    open(url);
}

// In a session without device services, services::device throws MissingReference here; for a page
// button the click has been played by then.
void aboutUsScript::open(const std::string& url) {
    services::device(*this).openUrl(url);
}
