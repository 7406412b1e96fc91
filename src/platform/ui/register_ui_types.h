#pragma once
namespace engine {
// Registers the UI components with the global type registry: Canvas, RectTransform, Graphic
// (abstract, for references to any graphic), Image, Text, Button, GraphicRaycaster.
void RegisterUiTypes();
}  // namespace engine
