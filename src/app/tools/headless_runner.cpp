#include "app/tools/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "app/session/level_flow.h"
#include "app/tools/audio_capture.h"
#include "app/tools/build_check.h"
#include "app/tools/motion_report.h"
#include "app/tools/rough_player.h"
#include "platform/core/log.h"
#include "template/ui/money_system.h"

namespace app {
namespace {

// With --motion a track is measured on for a little after its finish, so what settles (or does
// not) counts too, until then or until the next scene opens.
constexpr int kMotionTailFrames = 150;
// The run's sound, rendered after every step.
AudioCapture* audioCapture = nullptr;

// Measures each track the flow plays and prints its motion line after the track's result.
class MotionWatch {
 public:
  explicit MotionWatch(bool on) : _on(on) {}
  // After each frame's step.
  void Sample(engine::Engine& engine, const GameSession& session) {
    if (!_on || !_measuring) {
      return;
    }
    if (engine.ScenesLoaded() != _loads) {
      Print();  // the track's scene is gone
      return;
    }
    _probe.Sample(engine);
    if (_tail < 0 && session.Finish() != Outcome::None) {
      _tail = kMotionTailFrames;
    } else if (_tail > 0 && --_tail == 0) {
      Print();
    }
  }
  // After the flow's turn: `tracks` it has started so far.
  void Tracks(engine::Engine& engine, std::size_t tracks) {
    if (!_on || tracks == _tracks) {
      return;
    }
    if (_measuring) {
      Print();
    }
    _tracks = tracks;
    _measuring = true;
    _tail = -1;
    _loads = engine.ScenesLoaded();
    _probe.Reset();
  }
  void Finish() {
    if (_measuring) {
      Print();
    }
  }

 private:
  void Print() {
    std::printf("  %s\n", MotionLine(_probe.Figures()).c_str());
    _measuring = false;
  }

  bool _on;
  MotionProbe _probe;
  bool _measuring = false;
  int _tail = -1;
  std::size_t _tracks = 0;
  int _loads = -1;
};

// Plays `plan` from the scene at `scene` until the flow is over.
void RunFlow(GameHost& host, std::vector<const engine::DemoTrack*> plan, int frameLimit, int scene,
             std::vector<TrackResult>& results, std::vector<const engine::DemoTrack*>& played,
             bool motion) {
  MotionWatch watch(motion);
  host.StartFlow(std::move(plan), frameLimit);
  host.AfterStep = [&] {
    watch.Sample(host.Engine(), host.Session());
    if (audioCapture) {
      audioCapture->AfterStep(kFixedStep);
    }
  };
  host.OpenScene(scene);
  const LevelFlow& flow = *host.Flow();
  watch.Tracks(host.Engine(), flow.Played().size());
  while (!flow.Done()) {
    host.Frame(kFixedStep);
    watch.Tracks(host.Engine(), flow.Played().size());
  }
  host.AfterStep = nullptr;
  watch.Finish();
  results.insert(results.end(), flow.Results().begin(), flow.Results().end());
  played.insert(played.end(), flow.Played().begin(), flow.Played().end());
  host.StopFlow();
}

}  // namespace

int RunCheck(engine::Engine& engine, GameSession& session) {
  std::vector<CheckedTrack> tracks;
  for (std::size_t i = 0; i < session.Tracks().size(); ++i) {
    tracks.push_back({session.TrackFiles()[i], &session.Tracks()[i]});
  }
  CheckReport report = CheckBuild(engine, session.Loader(), session.Build(), tracks);
  report.Problems.insert(report.Problems.begin(), session.TrackProblems().begin(),
                         session.TrackProblems().end());
  for (const std::string& note : report.Notes) {
    std::printf("note: %s\n", note.c_str());
  }
  for (const std::string& problem : report.Problems) {
    std::printf("problem: %s\n", problem.c_str());
  }
  std::printf("Checked %d scenes: %zu problems.\n", report.ScenesChecked, report.Problems.size());
  return report.Problems.empty() ? 0 : 1;
}

int RunHeadless(GameHost& host, const AppOptions& options, const ScreenshotTaker& screenshot) {
  engine::Engine& engine = host.Engine();
  GameSession& session = host.Session();
  if (!options.Screenshot.empty()) {
    host.OpenScene(options.Level >= 0 ? options.Level : 0);
    bool opened = false;
    int code = screenshot ? screenshot(host, opened) : 1;
    if (opened) {
      return code;
    }
    std::fprintf(stderr, "buoyline: no off-screen GL context; no screenshot taken.\n");
    return 1;
  }
  if (options.Rough) {
    return RunRoughPlay(engine, static_cast<int>(session.Build().size()),
                        {options.Level, options.Seed, options.Drags, {}});
  }
  const int frameLimit = options.Frames > 0 ? options.Frames : kHeadlessTrackFrames;
  AudioCapture capture(engine, session, options);
  std::string audioError;
  if (!capture.Open(audioError)) {
    std::fprintf(stderr, "buoyline: %s\n", audioError.c_str());
    return 1;
  }
  audioCapture = &capture;
  struct Detach {
    ~Detach() { audioCapture = nullptr; }
  } detach;
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const long framesBefore = host.FramesStepped();
  std::vector<TrackResult> results;
  std::vector<const engine::DemoTrack*> played;
  if (session.Tracks().empty()) {
    // A build still without tracks: step it from the loader so its scenes at least load.
    host.OpenScene(0);
    for (int i = 0; i < 120; ++i) {
      host.Frame(kFixedStep);
    }
  } else if (options.Track.empty() && options.Level < 0) {
    // From a fresh install through the loader, as a player goes: losses replayed, wins left
    // through the next-level control.
    std::string planError;
    std::vector<const engine::DemoTrack*> plan = LevelFlow::WholeBuild(session, planError);
    RunFlow(host, std::move(plan), frameLimit, 0, results, played, options.Motion);
    bool failed = false;
    for (const TrackResult& r : results) {
      failed = failed || !r.Why.empty();
    }
    if (!planError.empty() && !failed) {
      results.push_back({"progression", "win", Outcome::None, planError});
      std::printf("  result: FAILED: %s\n", planError.c_str());
    }
  }
  // Tracks the flow did not reach (or all chosen ones), each in its own scene and left through
  // its finish screen.
  for (const engine::DemoTrack& track : session.Tracks()) {
    bool chosen = options.Track.empty() ? (options.Level < 0 || track.Scene == options.Level)
                                        : track.Name == options.Track;
    bool already = false;
    for (const engine::DemoTrack* p : played) {
      already = already || p == &track;
    }
    if (!chosen || already) {
      continue;
    }
    // Each plays from a fresh install, as its own run would (a tutorial shows only to a new
    // player); the coins earned so far stay for the summary.
    engine::Preferences& prefs = engine.GetPreferences();
    const int coinsSoFar = prefs.GetInt(framework::MoneySystem::PlayerMoneyPrefsId, 0);
    prefs.DeleteAll();
    prefs.SetInt(framework::MoneySystem::PlayerMoneyPrefsId, coinsSoFar);
    capture.ApplySwitches();
    RunFlow(host, {&track}, frameLimit, track.Scene, results, played, options.Motion);
  }
  if (!options.Track.empty() && results.empty()) {
    std::fprintf(stderr, "buoyline: no demo track named \"%s\"\n", options.Track.c_str());
    return 2;
  }
  if (!capture.Finish(audioError)) {
    std::fprintf(stderr, "buoyline: %s\n", audioError.c_str());
    return 1;
  }
  int failed = 0;
  for (const TrackResult& r : results) {
    failed += r.Why.empty() ? 0 : 1;
  }
  if (results.empty()) {
    std::printf("The build has no demo tracks to play (%zu scenes).\n", session.Build().size());
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double game = static_cast<double>(host.FramesStepped() - framesBefore) * kFixedStep;
  const int coins = engine.GetPreferences().GetInt(framework::MoneySystem::PlayerMoneyPrefsId, 0);
  // CPU time as well: on a shared machine the wall figure says more about the neighbours.
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  std::printf(
      "Summary: %zu of %zu tracks ended as expected. %.1f s of game time in %.2f s: %.0fx "
      "real time; %d coins stored; %.2f s of CPU time: %.0fx real time\n",
      results.size() - failed, results.size(), game, wall, wall > 0 ? game / wall : 0.0, coins, cpu,
      cpu > 0 ? game / cpu : 0.0);
  return failed == 0 ? 0 : 1;
}

}  // namespace app
