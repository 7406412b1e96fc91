#pragma once
// The demo HUD: while a level is played it shows a canvas with a status text and two controls
// that end the level at once (OnWin: a win worth 20 coins; OnFail: a loss), so the finish
// screens, the coins and the progression can be tried without playing. It also logs when the
// last-call start hook runs ("CallFromWaitRoutine1", then "CallFromWaitRoutine2").
#include "platform/core/routine.h"
#include "platform/core/type_descriptor.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/start_menu.h"

namespace framework {

class Example : public InjectedMono {
 public:
  void OnSyncStart() override;
  engine::Routine OnSyncLastCallRoutine() override;

  // For the win and loss controls.
  void OnWin();
  void OnFail();

  static void Describe(engine::TypeBuilder<Example>& t);

 private:
  void OnStartLevel(StartMenu::OnStartLevel signal);
  void OnFinishLevel(FinishLevelHandler::FinishSignal signal);
  void SetCanvasActive(bool active);
  void Fire(bool isWin, bool showPoints);

  engine::Ref<engine::Text> _text;      // editor: the status text
  engine::Ref<engine::Canvas> _canvas;  // GetChild: the HUD's canvas
};

}  // namespace framework
