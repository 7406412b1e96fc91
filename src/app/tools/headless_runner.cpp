#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "app/session/runners.h"
#include "app/tools/build_check.h"
#include "platform/core/log.h"
#include "template/levels/scene_progression.h"

namespace app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Frames stepped by this run, for the summary's game time.
long steppedFrames = 0;

struct TrackResult {
  std::string Name;
  std::string Expect;
  Outcome Got = Outcome::None;
  std::string Why;  // empty when the track ended as it expects
};

void StepOnce(engine::Engine& engine, GameSession& session) {
  session.BeforeStep();
  engine.Step(kStep);
  session.AfterStep();
  ++steppedFrames;
}

// Plays `track` in the active scene until the level finishes, the track fails, or the limit.
TrackResult PlayInScene(engine::Engine& engine, GameSession& session,
                        const engine::DemoTrack& track, int frameLimit) {
  std::printf("track \"%s\" (expects %s)\n", track.Name.c_str(), track.Expect.c_str());
  if (!session.LoadError().empty()) {
    // The level never loaded: say why here, not through the track's missing objects later.
    std::fprintf(stderr, "buoyline: %s\n", session.LoadError().c_str());
    std::printf("  result: none -- FAILED: the scene did not load\n");
    return {track.Name, track.Expect, Outcome::None,
            "the scene did not load: " + session.LoadError()};
  }
  session.Play(track);
  int frames = 0;
  while (frames < frameLimit && session.Finish() == Outcome::None) {
    StepOnce(engine, session);
    ++frames;
    if (session.Player() && session.Player()->Failed()) {
      break;
    }
  }
  TrackResult r{track.Name, track.Expect, session.Finish(), ""};
  if (session.Player() && session.Player()->Failed()) {
    r.Why = session.Player()->Failure();
  } else if (r.Got == Outcome::None) {
    r.Why = "the level did not finish within " + std::to_string(frameLimit) + " frames";
  } else if (OutcomeName(r.Got) != track.Expect) {
    r.Why = std::string("ended in ") + OutcomeName(r.Got) + ", expected " + track.Expect;
  }
  session.StopPlaying();
  std::printf("  result: %s%s%s\n", OutcomeName(r.Got),
              r.Why.empty() ? " as expected" : " -- FAILED: ", r.Why.c_str());
  return r;
}

// Steps until a level scene (build index 1 or more) is active; false if none comes.
bool WaitForLevel(engine::Engine& engine, GameSession& session, int maxFrames) {
  for (int i = 0; i < maxFrames && engine.ActiveScene().BuildIndex() < 1; ++i) {
    StepOnce(engine, session);
  }
  return engine.ActiveScene().BuildIndex() >= 1;
}

// From the loader through every level of the build, each played with its winning track and
// left through the scene progression's next-level request, as a player would go.
void PlayProgression(engine::Engine& engine, GameSession& session, int frameLimit,
                     std::vector<TrackResult>& results,
                     std::vector<const engine::DemoTrack*>& played) {
  const int levels = static_cast<int>(session.Build().size()) - 1;
  engine.LoadSceneNow(0);
  session.AfterStep();
  for (int done = 0; done < levels; ++done) {
    if (!WaitForLevel(engine, session, 600)) {
      results.push_back({"progression", "win", Outcome::None, "the loader opened no level"});
      if (!session.LoadError().empty()) {
        std::fprintf(stderr, "buoyline: %s\n", session.LoadError().c_str());
      }
      std::printf("  result: FAILED: the loader opened no level\n");
      return;
    }
    int index = engine.ActiveScene().BuildIndex();
    const engine::DemoTrack* track = session.WinningTrack(index);
    if (!track) {
      results.push_back({"scene " + std::to_string(index), "win", Outcome::None,
                         "the level has no winning track"});
      std::printf("  result: FAILED: scene %d has no winning demo track\n", index);
      return;
    }
    played.push_back(track);
    results.push_back(PlayInScene(engine, session, *track, frameLimit));
    if (!results.back().Why.empty() || done + 1 == levels) {
      return;
    }
    auto* progression = engine.ActiveScene().FindObjectOfType<framework::SceneProgression>();
    if (!progression) {
      results.push_back({"progression", "win", Outcome::None, "the level has no SceneProgression"});
      return;
    }
    progression->LoadNextScene(true);
    StepOnce(engine, session);  // the load happens at the end of this frame
  }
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

int RunHeadless(engine::Engine& engine, GameSession& session, const AppOptions& options) {
  if (!options.Screenshot.empty()) {
    engine.LoadSceneNow(options.Level >= 0 ? options.Level : 0);
    bool opened = false;
    FrameHooks hooks{[&] { session.BeforeStep(); }, [&] { session.AfterStep(); }};
    int code = RunWindow(engine, options, true, opened, hooks);
    if (opened) {
      return code;
    }
    std::fprintf(stderr, "buoyline: no off-screen GL context; no screenshot taken.\n");
    return 1;
  }
  const int frameLimit = options.Frames > 0 ? options.Frames : kHeadlessTrackFrames;
  const auto wallStart = std::chrono::steady_clock::now();
  steppedFrames = 0;
  std::vector<TrackResult> results;
  std::vector<const engine::DemoTrack*> played;
  if (session.Tracks().empty()) {
    // A build still without tracks: step it from the loader so its scenes at least load.
    engine.LoadSceneNow(0);
    session.AfterStep();
    for (int i = 0; i < 120; ++i) {
      StepOnce(engine, session);
    }
  } else if (options.Track.empty() && options.Level < 0) {
    PlayProgression(engine, session, frameLimit, results, played);
  }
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
    engine.LoadSceneNow(track.Scene);
    session.AfterStep();
    results.push_back(PlayInScene(engine, session, track, frameLimit));
  }
  if (!options.Track.empty() && results.empty()) {
    std::fprintf(stderr, "buoyline: no demo track named \"%s\"\n", options.Track.c_str());
    return 2;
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
  const double game = static_cast<double>(steppedFrames) * kStep;
  std::printf(
      "Summary: %zu of %zu tracks ended as expected. %.1f s of game time in %.2f s: %.0fx "
      "real time\n",
      results.size() - failed, results.size(), game, wall, wall > 0 ? game / wall : 0.0);
  return failed == 0 ? 0 : 1;
}

}  // namespace app
