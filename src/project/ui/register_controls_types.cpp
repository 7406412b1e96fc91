#include "project/ui/register_controls_types.h"

#include "platform/core/type_descriptor.h"
#include "project/tutorial/cursor.h"
#include "project/tutorial/tutorial.h"
#include "project/tutorial/tutorial_anchor.h"
#include "project/tutorial/tutorial_ui.h"
#include "project/ui/attach_highlight.h"
#include "project/ui/game_info_ui.h"
#include "project/ui/haptic_feedback.h"
#include "project/ui/lose_reason.h"
#include "project/ui/pull_button.h"
#include "project/ui/rope_pull_registrar.h"
#include "project/ui/save_notice.h"
#include "project/ui/sound_feedback.h"
#include "project/ui/tear_snap.h"
#include "template/ui/register_settings_types.h"

namespace game {

void RegisterControlsTypes() {
  framework::RegisterSettingsTypes();
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<PullButton>("PullButton");
  r.Register<GameInfoUi>("GameInfoUi");
  r.Register<RopePullRegistrar>("RopePullRegistrar");
  r.Register<HapticFeedback>("HapticFeedback");
  r.Register<LoseReason>("LoseReason");
  r.Register<AttachHighlight>("AttachHighlight");
  r.Register<TearSnap>("TearSnap");
  r.Register<SoundFeedback>("SoundFeedback");
  r.Register<SaveNotice>("SaveNotice");
  r.Register<Cursor>("Cursor");
  r.Register<Tutorial>("Tutorial");
  r.Register<TutorialUi>("TutorialUi");
  r.Register<TutorialAnchor>("TutorialAnchor");
}

}  // namespace game
