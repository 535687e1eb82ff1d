#pragma once

namespace engine {

class TypeRegistry;

// Adds the UI components (RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Panel, Text,
// Selectable, Button, Slider, Toggle, ScrollRect) to the registry.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
