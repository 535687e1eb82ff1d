/*
 * Hands the UI component types to the type registry, with one add call per type and no state of
 * its own. The registry belongs to the caller and is only filled here, so a further UI component
 * needs its own line in this list.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ActiveSetter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<RectTransform>();
    registry.add<Canvas>();
    registry.add<CanvasScaler>();
    registry.add<CanvasGroup>();
    registry.add<Image>();
    registry.add<Panel>();
    registry.add<Text>();
    registry.add<Selectable>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<Toggle>();
    registry.add<ScrollRect>();
    registry.add<ActiveSetter>();
}

}  // namespace engine
