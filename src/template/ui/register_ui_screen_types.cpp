/*
 * Adds the screen components to the global type registry in one call, each under its class name as
 * a string.
 */
#include "template/ui/register_ui_screen_types.h"

#include "platform/core/type_descriptor.h"
#include "template/ui/example.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/finish_view.h"
#include "template/ui/level_text.h"
#include "template/ui/money_count_up.h"
#include "template/ui/money_system.h"
#include "template/ui/money_text.h"
#include "template/ui/money_view.h"
#include "template/ui/start_menu.h"
#include "template/ui/ui_progress_view.h"
#include "template/ui/ui_progress_view_bar.h"

namespace framework {

void RegisterUiScreenTypes() {
  // Held by reference, so the entries land in the shared registry and not in a local copy.
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  // A new screen component needs its header included above and a line here; its Describe lists
  // fields and operations but does not register the type.
  r.Register<StartMenu>("StartMenu");
  r.Register<FinishLevelHandler>("FinishLevelHandler");
  r.Register<FinishView>("FinishView");
  r.Register<MoneySystem>("MoneySystem");
  r.Register<MoneyText>("MoneyText");
  r.Register<MoneyView>("MoneyView");
  r.Register<MoneyCountUp>("MoneyCountUp");
  r.Register<LevelText>("LevelText");
  r.Register<UiProgressView>("UiProgressView");
  r.Register<UiProgressViewBar>("UiProgressViewBar");
  r.Register<Example>("Example");
}

}  // namespace framework
