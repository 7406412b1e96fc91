#include "template/ui/register_settings_types.h"

#include "platform/core/type_descriptor.h"
#include "template/ui/animator_scale.h"
#include "template/ui/click_tutoral_ui.h"
#include "template/ui/settings_handler.h"
#include "template/ui/sound_settings.h"
#include "template/ui/start_menu_hint.h"

namespace framework {

void RegisterSettingsTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<SettingsHandler>("SettingsHandler");
  r.Register<SoundSettings>("SoundSettings");
  r.Register<ClickTutoralUi>("ClickTutoralUi");
  r.Register<StartMenuHint>("StartMenuHint");
  r.Register<AnimatorScale>("AnimatorScale");
}

}  // namespace framework
