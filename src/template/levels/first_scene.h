#pragma once
// The loader scene's start: over its first frames it starts the outside SDKs, sets shadows and
// the frame rate, then loads the level the stored progression names. Needs the loader's own
// system root with a SceneProgression.
#include <string>

#include "platform/core/routine.h"
#include "platform/core/type_descriptor.h"
#include "template/di/injected_mono.h"
#include "template/levels/scene_progression.h"

namespace framework {

class FirstScene : public InjectedMono {
 public:
  static constexpr int TargetFrameRate = 60;

  static void Describe(engine::TypeBuilder<FirstScene>& t) {
    t.Base<InjectedMono>();
    t.Field("_sceneProgression", &FirstScene::_sceneProgression, engine::Marker::In);
  }

 protected:
  void Start() override;

 private:
  engine::Routine StartCor();
  // Social, publisher and attribution SDKs, in that order; attribution only with an app token
  // in the game settings.
  void ZelvanV3();
  void StartAttribution(const std::string& appToken);

  engine::Ref<SceneProgression> _sceneProgression;
};

}  // namespace framework
