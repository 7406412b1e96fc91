#include "template/levels/scene_progression.h"

#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "template/levels/random_range.h"

namespace framework {
namespace {

constexpr const char* kCurrentSceneKey = "CurrentScene";
constexpr const char* kTotalFinishedScenesKey = "TotalFinishedScenes";
constexpr std::int32_t kFirstLevel = 1;
// The first level is never drawn again once the build has run out.
constexpr int kFirstRandomScene = 2;

}  // namespace

std::int32_t SceneProgression::CurrentScene() const {
  return GetScene().GetEngine().GetPreferences().GetInt(kCurrentSceneKey, kFirstLevel);
}

std::int32_t SceneProgression::TotalFinishedScenes() const {
  return GetScene().GetEngine().GetPreferences().GetInt(kTotalFinishedScenesKey, kFirstLevel);
}

void SceneProgression::SetCurrentScene(std::int32_t value) {
  GetScene().GetEngine().GetPreferences().SetInt(kCurrentSceneKey, value);
}

void SceneProgression::SetTotalFinishedScenes(std::int32_t value) {
  GetScene().GetEngine().GetPreferences().SetInt(kTotalFinishedScenesKey, value);
}

int SceneProgression::SceneCount() const {
  return GetScene().GetEngine().SceneCountInBuildSettings();
}

void SceneProgression::Load(int buildIndex) { GetScene().GetEngine().LoadScene(buildIndex); }

AnalyticsHandler* SceneProgression::Analytics(const char* report) const {
  AnalyticsHandler* handler = _analytics.Get();
  if (!handler) {
    engine::Log::Error(std::string("SceneProgression on ") + GetSceneObject().Path() +
                       ": the system root has no AnalyticsHandler; the " + report +
                       " is not reported");
  }
  return handler;
}

void SceneProgression::LoadNextScene(bool isFinalRandom) {
  const std::int32_t total = TotalFinishedScenes();
  if (AnalyticsHandler* analytics = Analytics("level finish")) {
    analytics->LevelFinish(total);
  }
  // A stored value at the top of the range stays there instead of overflowing.
  SetTotalFinishedScenes(total == std::numeric_limits<std::int32_t>::max() ? total : total + 1);

  const int next = GetScene().BuildIndex() + 1;
  if (CurrentScene() < next) {
    SetCurrentScene(next);
  }
  const int count = SceneCount();
  if (CurrentScene() < count) {
    Load(CurrentScene());
  } else if (isFinalRandom && count > kFirstRandomScene) {
    Load(RandomRange::Range(kFirstRandomScene, count));
  } else {
    // Also the random phase of a build too small to draw from (no scene from index 2 up).
    Load(count - 1);
  }
}

void SceneProgression::ReloadScene() {
  const int count = SceneCount();
  if (CurrentScene() >= count) {
    SetCurrentScene(count - 1);
  }
  // A value below the first level names no level (or no scene at all); replay the first.
  if (CurrentScene() < kFirstLevel && count > kFirstLevel) {
    SetCurrentScene(kFirstLevel);
  }
  if (AnalyticsHandler* analytics = Analytics("restart")) {
    analytics->Restart(TotalFinishedScenes());
  }
  Load(CurrentScene());
}

void SceneProgression::LoadNextSceneFromFirstScene() {
  const int count = SceneCount();
  if (count <= kFirstLevel) {
    engine::Log::Error("The build list holds no level scene (" + std::to_string(count) +
                       " scenes); the loader has nothing to load");
    return;
  }
  if (CurrentScene() >= count) {
    SetCurrentScene(count - 1);
  }
  if (CurrentScene() <= 0) {
    SetCurrentScene(kFirstLevel);
  }
  Load(CurrentScene());
}

void SceneProgression::StoreLevel(engine::Preferences& preferences, int buildIndex) {
  if (buildIndex < kFirstLevel) {
    return;  // the loader: it opens the stored level itself
  }
  preferences.SetInt(kCurrentSceneKey, buildIndex);
  if (preferences.GetInt(kTotalFinishedScenesKey, kFirstLevel) < buildIndex) {
    preferences.SetInt(kTotalFinishedScenesKey, buildIndex);
  }
}

void SceneProgression::OnSyncAfterStart() {
  if (GetScene().BuildIndex() < kFirstLevel) {
    return;  // the loader reports no level start
  }
  if (AnalyticsHandler* analytics = Analytics("level start")) {
    analytics->LevelStart(TotalFinishedScenes());
  }
}

}  // namespace framework
