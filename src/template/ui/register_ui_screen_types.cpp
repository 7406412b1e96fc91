#include "template/ui/register_ui_screen_types.h"

#include "platform/core/type_descriptor.h"
#include "template/ui/start_menu.h"

namespace framework {

void RegisterUiScreenTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<StartMenu>("StartMenu");
}

}  // namespace framework
