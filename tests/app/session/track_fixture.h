#pragma once
// The shipped build as the runner plays it, inside a test: a GameSession on the repository's
// levels folder with the engine's preferences in a temporary folder, tracks played frame by
// frame at the runner's fixed step, and the scene read between frames.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "tests/support/engine_fixture.h"

namespace session_test {

constexpr float kStep = 1.0f / 60.0f;

class TrackTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _session = std::make_unique<app::GameSession>(GetEngine(), app::FindLevelsFolder(""));
    std::string error;
    ASSERT_TRUE(_session->Open(error)) << error;
  }
  void TearDown() override {
    _session.reset();
    EngineTest::TearDown();
  }

  app::GameSession& Session() { return *_session; }
  engine::SceneObject* Find(const std::string& path) { return GetScene().FindObject(path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }

  // Loads the track's level and plays it to its end (or `frameLimit`), calling `eachFrame`
  // after every frame. Returns the outcome; the track must not fail.
  app::Outcome Play(const std::string& trackName, const std::function<void()>& eachFrame = {},
                    int frameLimit = 60 * 60) {
    const engine::DemoTrack* track = _session->FindTrack(trackName);
    EXPECT_NE(track, nullptr) << trackName;
    return track ? Play(*track, eachFrame, frameLimit) : app::Outcome::None;
  }
  app::Outcome Play(const engine::DemoTrack& track, const std::function<void()>& eachFrame = {},
                    int frameLimit = 60 * 60) {
    _session->OpenScene(track.Scene);
    _session->AfterStep();
    _session->Play(track);
    for (int i = 0; i < frameLimit && _session->Finish() == app::Outcome::None; ++i) {
      _session->BeforeStep();
      GetEngine().Step(kStep);
      _session->AfterStep();
      if (eachFrame) {
        eachFrame();
      }
      if (_session->Player() && _session->Player()->Failed()) {
        ADD_FAILURE() << _session->Player()->Failure();
        break;
      }
    }
    return _session->Finish();
  }

 private:
  std::unique_ptr<app::GameSession> _session;
};

}  // namespace session_test
