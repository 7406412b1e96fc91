/*
 * Makes the game's component and asset types known to the engine under string names. One call
 * fills the global registry, so it has to run before anything looks up one of these types by name.
 * A new type needs its own line here.
 */
#include "project/core/register_game_types.h"

#include "platform/core/type_descriptor.h"
#include "project/attachments/collision_detector.h"
#include "project/attachments/collision_point.h"
#include "project/attachments/collision_point_manager.h"
#include "project/attachments/gate_attach.h"
#include "project/attachments/object_attach.h"
#include "project/configs/general_configs.h"
#include "project/configs/system_configs.h"
#include "project/core/game_core.h"
#include "project/core/system_input.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/hook_handler.h"
#include "project/katushka/hook_visual.h"
#include "project/katushka/lifebuoy_handler.h"
#include "project/katushka/root_handler.h"
#include "project/katushka/rope_cursor_controller.h"
#include "project/katushka/rope_handler.h"
#include "project/pacient/boat.h"
#include "project/pacient/lifebuoy_attach.h"
#include "project/pacient/pacient.h"
#include "project/pacient/pacient_lifebuoy.h"
#include "project/pacient/ragdoll_helper.h"
#include "project/sharks/shark.h"
#include "project/sharks/shark_way_points.h"

namespace game {

void RegisterGameTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  // The string is given separately from the C++ type, so renaming a class does not change its
  // registered name by itself.
  r.Register<GameCore>("GameCore");
  r.Register<SystemConfigs>("SystemConfigs");
  // Reel and rope gameplay; GeneralConfigs is an asset type (a plain engine object).
  r.Register<GeneralConfigs>("GeneralConfigs");
  // AttachPoint has pure virtual methods and cannot be created itself. GateAttach and ObjectAttach
  // name it as their base in Describe, and it is listed ahead of them.
  r.Register<AttachPoint>("AttachPoint");
  r.Register<GateAttach>("GateAttach");
  r.Register<ObjectAttach>("ObjectAttach");
  // These three work as a chain: a detector reports to the points it overlaps, and the manager
  // gathers the points for an attach point's drag test.
  r.Register<CollisionPoint>("CollisionPoint");
  r.Register<CollisionDetector>("CollisionDetector");
  r.Register<CollisionPointManager>("CollisionPointManager");
  r.Register<RopeCursorController>("RopeCursorController");
  r.Register<HeadHandler>("HeadHandler");
  r.Register<HookHandler>("HookHandler");
  r.Register<LifebuoyHandler>("LifebuoyHandler");
  r.Register<HookVisual>("HookVisual");
  r.Register<RootHandler>("RootHandler");
  r.Register<RopeHandler>("RopeHandler");
  r.Register<SystemInput>("SystemInput");
  // Rescue gameplay.
  r.Register<Pacient>("Pacient");
  r.Register<LifebuoyAttach>("LifebuoyAttach");
  r.Register<RagdollHelper>("RagdollHelper");
  r.Register<PacientLifebuoy>("PacientLifebuoy");
  r.Register<Boat>("Boat");
  r.Register<SharkWayPoints>("SharkWayPoints");
  r.Register<Shark>("Shark");
}

}  // namespace game
