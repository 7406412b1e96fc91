#pragma once
// The level progression, on the system root of every scene. Build index 0 is the loader, the
// levels follow from 1. Two stored preferences carry it, read and written each time so every
// scene sees the same numbers:
//   "CurrentScene"         (default 1) build index of the player's level, or N or more once play
//                          has run past the last scene of the build (the random phase)
//   "TotalFinishedScenes"  (default 1) the level number shown and reported; only ever grows
// In the random phase a next-level request loads a scene drawn from build index 2 upwards.
#include <cstdint>

#include "platform/core/preferences.h"
#include "platform/core/type_descriptor.h"
#include "template/analytics/analytics_handler.h"
#include "template/di/injected_mono.h"

namespace framework {

class SceneProgression : public InjectedMono {
 public:
  std::int32_t CurrentScene() const;
  std::int32_t TotalFinishedScenes() const;

  // Replays the stored level (not the active scene: in the random phase that is the last one).
  void ReloadScene();
  // Goes on to the next level; past the end, a random scene when isFinalRandom is true, else
  // the last scene of the build.
  void LoadNextScene(bool isFinalRandom);
  // From the loader: the stored level, brought into 1 .. N-1 first. Reports nothing.
  void LoadNextSceneFromFirstScene();

  // Reports the level start of a level scene (build index 1 or more).
  void OnSyncAfterStart() override;

  // A level opened out of order (a tool, a test, a link) becomes the stored one, so that it
  // plays as if reached: a replay reloads it, and its number is at least its build index (a
  // number never goes back). Before the level's scene loads.
  static void StoreLevel(engine::Preferences& preferences, int buildIndex);

  static void Describe(engine::TypeBuilder<SceneProgression>& t) {
    t.Base<InjectedMono>();
    t.Field("_analytics", &SceneProgression::_analytics, engine::Marker::In);
  }

 private:
  void SetCurrentScene(std::int32_t value);
  void SetTotalFinishedScenes(std::int32_t value);
  int SceneCount() const;
  void Load(int buildIndex);
  // The handler, or nullptr with an error naming what the scene lacks.
  AnalyticsHandler* Analytics(const char* report) const;

  engine::Ref<AnalyticsHandler> _analytics;
};

}  // namespace framework
