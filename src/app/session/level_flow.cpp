#include "app/session/level_flow.h"

#include <cstdio>

namespace app {
namespace {

// Both limits count calls of AfterStep(), not seconds: at 60 steps a second, 600 frames are 10 s.
constexpr int kLevelWaitFrames = 600;   // the loader's start routine takes a few frames
constexpr int kScreenWaitFrames = 600;  // the finish screens open 2 s after the finish
constexpr float kClickTimeout = 5.0f;
constexpr float kReadScreen = 1.0f;  // a player looks at a finish screen before pressing on

}  // namespace

LevelFlow::LevelFlow(GameSession& session, std::vector<const engine::DemoTrack*> plan,
                     int frameLimit, bool strict)
    : _session(session), _plan(std::move(plan)), _frameLimit(frameLimit), _strict(strict) {
  // An empty plan is over at once, with no results and therefore no failure.
  if (_plan.empty()) {
    _phase = Phase::Over;
  }
}

std::vector<const engine::DemoTrack*> LevelFlow::WholeBuild(const GameSession& session,
                                                            std::string& error) {
  std::vector<const engine::DemoTrack*> plan;
  for (int scene = 1; scene < static_cast<int>(session.Build().size()); ++scene) {
    for (const engine::DemoTrack& track : session.Tracks()) {
      // Only losing tracks are collected here. Of several winning tracks just the one chosen by
      // WinningTrack() is added, after them, because winning leads on to the next level.
      if (track.Scene == scene && track.Expect != "win") {
        plan.push_back(&track);
      }
    }
    const engine::DemoTrack* win = session.WinningTrack(scene);
    if (!win) {
      // The returned plan is partial: it holds the earlier levels in full and this level's losing
      // tracks.
      error = "scene " + std::to_string(scene) + " has no winning demo track";
      return plan;
    }
    plan.push_back(win);
  }
  return plan;
}

// Says nothing about completeness: a flow that is still running also returns false, so ask Done()
// as well.
bool LevelFlow::Failed() const {
  for (const TrackResult& r : _results) {
    if (!r.Why.empty()) {
      return true;
    }
  }
  return false;
}

// An empty reason ends the flow without adding a failure. The phase is read before it is set to
// Over, since it decides whether the reason belongs to the track just played or to a separate
// "progression" entry.
void LevelFlow::Stop(const std::string& why) {
  if (!why.empty()) {
    if ((_phase == Phase::Screen || _phase == Phase::Press) && !_results.empty()) {
      _results.back().Why = why;  // the track ended well, the way on from it did not
    } else {
      _results.push_back({"progression", "win", Outcome::None, why});
    }
    _session.Report("  result: FAILED: " + why);
  }
  _session.StopPlaying();
  _phase = Phase::Over;
}

void LevelFlow::AfterStep() {
  if (_phase == Phase::Over) {
    return;
  }
  engine::Engine& engine = _session.GetEngine();
  const bool sceneChanged = engine.ScenesLoaded() != _loads;
  _loads = engine.ScenesLoaded();
  ++_frames;
  switch (_phase) {
    case Phase::WaitLevel:
      if (engine.ActiveScene().BuildIndex() >= 1) {
        StartTrack();
      } else if (_frames > kLevelWaitFrames) {
        // A level that failed to load says why here, not through a later missing object.
        Stop(_session.LoadError().empty() ? "the loader opened no level"
                                          : "the scene did not load: " + _session.LoadError());
      }
      return;
    case Phase::Track:
      OnTrackFrame(sceneChanged);
      return;
    case Phase::Screen:
      OnScreenFrame();
      return;
    case Phase::Press:
      OnPressFrame(sceneChanged);
      return;
    case Phase::Over:
      return;
  }
}

void LevelFlow::StartTrack() {
  const int scene = _session.GetEngine().ActiveScene().BuildIndex();
  if (!_begun || (!_strict && _plan[_next]->Scene != scene)) {
    // The first level that opens (the stored one) is where the flow joins its plan.
    _next = _begun ? 0 : _next;
    _begun = true;
    while (_next < _plan.size() && _plan[_next]->Scene != scene) {
      ++_next;
    }
    if (_next == _plan.size()) {
      _session.Report("no demo track plays scene " + std::to_string(scene));
      Stop("");
      return;
    }
  }
  const engine::DemoTrack& track = *_plan[_next];
  if (track.Scene != scene) {
    Stop("scene " + std::to_string(scene) + " opened, but \"" + track.Name + "\" plays scene " +
         std::to_string(track.Scene));
    return;
  }
  _session.Report("track \"" + track.Name + "\" (expects " + track.Expect + ")");
  _played.push_back(&track);
  if (!_session.LoadError().empty()) {
    _results.push_back({track.Name, track.Expect, Outcome::None,
                        "the scene did not load: " + _session.LoadError()});
    _session.Report("  result: none -- FAILED: the scene did not load");
    std::fprintf(stderr, "buoyline: %s\n", _session.LoadError().c_str());
    Stop("");
    return;
  }
  _session.Play(track);
  _phase = Phase::Track;
  _frames = 0;
  _got = Outcome::None;
}

void LevelFlow::OnTrackFrame(bool sceneChanged) {
  const engine::DemoTrack& track = *_plan[_next];
  const engine::DemoPlayer* player = _session.Player();
  if (_got == Outcome::None) {
    _got = _session.Finish();  // the first finish is the track's end, whatever comes after
  }
  const Outcome got = _got;
  // Steps after the finish are part of the track too: they run, and fail it, before it is
  // judged (a track that waits for an object that never shows does not pass).
  // A track may go on through a finish screen's control itself: the scene it opens is then the
  // flow's way on, as after the flow's own press.
  const bool leftScene = sceneChanged && got != Outcome::None;
  const bool stepsLeft = !leftScene && player && !player->Done();
  std::string why;
  if (player && player->Failed()) {
    why = player->Failure();
  } else if ((got == Outcome::None || stepsLeft) && _frames < _frameLimit) {
    return;
  } else if (got == Outcome::None) {
    why = "the level did not finish within " + std::to_string(_frameLimit) + " frames";
  } else if (stepsLeft) {
    why = "the track's steps did not end within " + std::to_string(_frameLimit) + " frames";
  } else if (OutcomeName(got) != track.Expect) {
    why = std::string("ended in ") + OutcomeName(got) + ", expected " + track.Expect;
  }
  _results.push_back({track.Name, track.Expect, got, why});
  _session.Report(std::string("  result: ") + OutcomeName(got) +
                  (why.empty() ? " as expected" : " -- FAILED: ") + why);
  if (!why.empty()) {
    _session.StopPlaying();
    _phase = Phase::Over;
    return;
  }
  if (leftScene) {
    _phase = Phase::Press;
    OnPressFrame(true);
    return;
  }
  _phase = Phase::Screen;
  _frames = 0;
}

void LevelFlow::OnScreenFrame() {
  const Screen wanted = _got == Outcome::Win ? Screen::Win : Screen::Lose;
  const Screen shown = _session.ShownScreen();
  if (shown == Screen::None) {
    if (_frames > kScreenWaitFrames) {
      Stop(std::string("the ") + ScreenName(wanted) + " screen did not open");
    }
    return;
  }
  if (shown != wanted) {
    Stop(std::string("the ") + ScreenName(shown) + " screen opened after a " + OutcomeName(_got));
    return;
  }
  const std::string control = _session.ScreenControlPath();
  if (control.empty()) {
    Stop(std::string("the ") + ScreenName(shown) + " screen has no button to press");
    return;
  }
  _click = engine::DemoTrack{};
  _click.Name = _plan[_next]->Name + " " + ScreenName(shown) + " screen";
  _click.Scene = _plan[_next]->Scene;
  engine::DemoStep look;
  look.StepKind = engine::DemoStep::Kind::Wait;
  look.Seconds = kReadScreen;
  _click.Steps.push_back(look);
  engine::DemoStep step;
  step.StepKind = engine::DemoStep::Kind::Click;
  step.Target = control;
  step.Seconds = kClickTimeout;
  _click.Steps.push_back(step);
  _session.Play(_click);
  _phase = Phase::Press;
  _frames = 0;
}

void LevelFlow::OnPressFrame(bool sceneChanged) {
  // Any scene load counts as success, including a reload of the same level after a loss. It is
  // tested before the player's state, so a click that did open a scene is not failed afterwards.
  if (sceneChanged) {
    ++_next;
    if (_next == _plan.size()) {
      Stop("");
      return;
    }
    _phase = Phase::WaitLevel;
    _frames = 0;
    // The nested call goes only one level deep: _loads is already up to date and the phase is now
    // WaitLevel.
    AfterStep();  // the next track starts on the new scene's first frame
    return;
  }
  const engine::DemoPlayer* player = _session.Player();
  if (player && player->Failed()) {
    Stop(player->Failure());
  } else if (_frames > kScreenWaitFrames) {
    Stop("pressing " + _click.Steps.back().Target + " opened no scene");
  }
}

}  // namespace app
