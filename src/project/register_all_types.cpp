/*
 * Gathers the registration functions of the separate modules behind one call, grouped by layer:
 * engine first, then framework, then game.
 */
#include "project/register_all_types.h"

#include "platform/anim/register_anim_types.h"
#include "platform/core/register_core_types.h"
#include "platform/physics/register_physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/rope/register_rope_types.h"
#include "platform/tween/register_tween_types.h"
#include "platform/ui/register_ui_types.h"
#include "project/core/register_game_types.h"
#include "project/ui/register_controls_types.h"
#include "template/ads/register_ads_types.h"
#include "template/analytics/register_analytics_types.h"
#include "template/di/register_framework_types.h"
#include "template/levels/register_level_types.h"
#include "template/state_machine/register_state_machine_types.h"
#include "template/time/time_service_mono.h"
#include "template/ui/register_ui_screen_types.h"
#include "template/utils/register_utils_types.h"

namespace game {

// The game's descriptions name bases from the lower layers, such as Component and InjectedMono,
// and this order keeps those layers ahead of their users. A new module's registration function
// needs a call here, in the group of its layer, for scene files to be able to name its types.
void RegisterAllTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRopeTypes();
  engine::RegisterTweenTypes();
  engine::RegisterAnimTypes();
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  framework::RegisterFrameworkTypes();
  framework::RegisterStateMachineTypes();
  framework::RegisterTimeTypes();
  framework::RegisterAnalyticsTypes();
  framework::RegisterAdsTypes();
  framework::RegisterLevelTypes();
  framework::RegisterUiScreenTypes();
  framework::RegisterUtilsTypes();
  RegisterGameTypes();
  RegisterControlsTypes();
}

}  // namespace game
