/*
 * Adds the UI component types to the global registry, each under a string spelled like its class.
 * Register takes the type as a template argument, so a new entry needs its header included above.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/core/type_descriptor.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
void RegisterUiTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<Graphic>("Graphic");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<GraphicRaycaster>("GraphicRaycaster");
}
}  // namespace engine
