#pragma once
// The level number a player sees ("LEVEL 3", or "3" without the prefix), filled once when the
// scene starts from the progression's TotalFinishedScenes.
#include "platform/core/type_descriptor.h"
#include "platform/ui/text.h"
#include "template/di/injected_mono.h"
#include "template/levels/scene_progression.h"

namespace framework {

class LevelText : public InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<LevelText>& t);

 private:
  bool _usePrefix = true;                           // editor
  engine::Ref<engine::Text> _text;                  // Get
  engine::Ref<SceneProgression> _sceneProgression;  // In
};

}  // namespace framework
