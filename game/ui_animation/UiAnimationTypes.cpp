/*
 * Enters this folder's component types in the engine's type registry. The types go in as template
 * arguments, so the header of each one has to be included above. A new component here needs both
 * its include and its add line.
 */
#include "game/ui_animation/UiAnimationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui_animation/BackColor.h"
#include "game/ui_animation/BackColorchange.h"
#include "game/ui_animation/CarouselTweener.h"
#include "game/ui_animation/CurrencyTweener.h"
#include "game/ui_animation/CutsceneTweener.h"
#include "game/ui_animation/PathTweener.h"
#include "game/ui_animation/RectTweener.h"
#include "game/ui_animation/ScaleTween.h"
#include "game/ui_animation/SideBarColorChange.h"
#include "game/ui_animation/SpriteAnimationManager.h"
#include "game/ui_animation/TransformTweener.h"
#include "game/ui_animation/TweenManager.h"
#include "game/ui_animation/TweenManager3D.h"
#include "game/ui_animation/Vibrator.h"
#include "game/ui_animation/btnShine.h"
#include "game/ui_animation/carcontrolbuttonsanim.h"
#include "game/ui_animation/front_BodyColorChange.h"
#include "game/ui_animation/truckcolor.h"

// front_BodyColorChange and truckcolor are added as concrete types. Their base TruckColorTheme is
// not, since its constructor is protected and needs a material slot that only a derived class
// supplies.
void registerUiAnimationTypes(engine::TypeRegistry& registry) {
    registry.add<TweenManager>();
    registry.add<TweenManager3D>();
    registry.add<RectTweener>();
    registry.add<TransformTweener>();
    registry.add<ScaleTween>();
    registry.add<btnShine>();
    registry.add<PathTweener>();
    registry.add<CurrencyTweener>();
    registry.add<CarouselTweener>();
    registry.add<CutsceneTweener>();
    registry.add<SpriteAnimationManager>();
    registry.add<carcontrolbuttonsanim>();
    registry.add<Vibrator>();
    registry.add<BackColor>();
    registry.add<BackColorchange>();
    registry.add<SideBarColorChange>();
    registry.add<front_BodyColorChange>();
    registry.add<truckcolor>();
}
