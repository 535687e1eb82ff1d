/*
 * Once per frame, looks up the played level's visible chain arrow, sets the pointer to the
 * opposite state and moves that arrow to this object's position, leaving its rotation alone.
 */
#include "game/navigation/GuideArrowHandover.h"

#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/ActiveLevel.h"
#include "game/navigation/LevelTarget.h"

void GuideArrowHandover::describe(engine::TypeBuilder<GuideArrowHandover>& t) {
    t.name("GuideArrowHandover")
        .field("levels", &GuideArrowHandover::levels)
        .field("pointer", &GuideArrowHandover::pointer);
}

void GuideArrowHandover::onAfterFrame() {
    const LevelsArchitecture* level = playedLevel();
    engine::SceneObject* chainArrow = level ? LevelTarget::chainArrowOf(*level) : nullptr;
    if (pointer->activeSelf() != (chainArrow == nullptr)) pointer->setActive(chainArrow == nullptr);
    if (chainArrow) chainArrow->transform().setPosition(transform().position());
}

// The cached level is reused while it stays active and enabled; the tree is walked again only when
// that fails.
LevelsArchitecture* GuideArrowHandover::playedLevel() {
    if (LevelsArchitecture* level = played_.get(); level && level->isActiveAndEnabled()) return level;
    played_.reset(levels ? ActiveLevel::under(*levels) : nullptr);
    return played_.get();
}
