/*
 * Writes the progression's level number to a text once, at scene start. With either reference
 * missing it logs an error and leaves the text as it was.
 */
#include "template/ui/level_text.h"

#include <string>

#include "platform/core/log.h"

namespace framework {

void LevelText::OnSyncStart() {
  if (!_text || !_sceneProgression) {
    // One message covers both checks; when both references are missing, the Text is the one named.
    engine::Log::Error(
        "LevelText on " + GetSceneObject().Path() +
        (!_text ? ": no Text on the same object" : ": the system root has no SceneProgression"));
    return;
  }
  std::string number = std::to_string(_sceneProgression->TotalFinishedScenes());
  _text->SetText(_usePrefix ? "LEVEL " + number : number);
}

void LevelText::Describe(engine::TypeBuilder<LevelText>& t) {
  t.Base<InjectedMono>();
  t.Field("_usePrefix", &LevelText::_usePrefix);
  t.Field("_text", &LevelText::_text, engine::Marker::Get);
  t.Field("_sceneProgression", &LevelText::_sceneProgression, engine::Marker::In);
}

}  // namespace framework
