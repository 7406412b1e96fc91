/*
 * Runs the loader's start-up as a routine spread over frames. After one frame it starts the
 * outside SDKs and sets shadows; after another it sets the frame rate and hands over to
 * SceneProgression, which injection supplied when this component was created. Without one it logs
 * an error and stays in the loader.
 */
#include "template/levels/first_scene.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/game_settings.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/social_sdk.h"

namespace framework {

void FirstScene::Start() { StartRoutine(StartCor()); }

engine::Routine FirstScene::StartCor() {
  co_await engine::NextFrame{};
  ZelvanV3();
  engine::Application& application = GetScene().GetEngine().GetApplication();
  application.SetShadows(engine::ShadowQuality::All);
  co_await engine::NextFrame{};
  application.SetTargetFrameRate(TargetFrameRate);
  if (SceneProgression* progression = _sceneProgression.Get()) {
    progression->LoadNextSceneFromFirstScene();
  } else {
    engine::Log::Error("FirstScene on " + GetSceneObject().Path() +
                       ": the loader's system root has no SceneProgression; no level is loaded");
  }
}

void FirstScene::ZelvanV3() {
  // An SDK that is already running only gets the activation call; ZelvanStudioProviderV2 makes the
  // same check before its own Init.
  if (engine::SocialSdk::IsInitialized()) {
    engine::SocialSdk::ActivateApp();
  } else {
    engine::SocialSdk::Init({});
  }
  engine::PublisherSdk::GameStart();
  engine::PublisherSdk::HideDebugger();
  // The token is a setting of the game, never a constant in the code.
  const std::string appToken = engine::GameSettings::Current().AttributionAppToken();
  // An empty token skips attribution altogether: neither its scene object is created nor its SDK
  // started.
  if (!appToken.empty()) {
    StartAttribution(appToken);
  }
}

void FirstScene::StartAttribution(const std::string& appToken) {
  engine::AttributionConfig config(appToken, engine::AttributionEnvironment::Production,
                                   /*allowSuppressLogLevel=*/true);
  config.SetLogLevel(engine::AttributionLogLevel::Info);
  config.SetSendInBackground(true);
  GetScene().CreateObject("Attribution").AddComponent<engine::AttributionComponent>();
  engine::AttributionSdk::Start(config);
}

}  // namespace framework
