#pragma once
// The build played as a player goes through it, by demo tracks. For each level in build order
// its losing tracks come first, each left through the lose screen's control (a replay through
// the scene progression), then its winning track, left through the win screen's control (the
// next level). The screens' controls are clicked by the demo player, so every press goes through
// the pointer and the UI raycast. The flow starts at the first level scene that opens (the
// loader opens the stored one) and ends after the last entry's press, or at the first failure.
// Course lines ("track ...", "  result: ...") go out through GameSession::Report.
//
// Drive it from the frame hooks: AfterStep() after every GameSession::AfterStep(), once also
// right after a scene was loaded outside a frame, so a track starts on the scene's first frame.
#include <string>
#include <vector>

#include "app/session/game_session.h"

namespace app {

struct TrackResult {
  std::string Name;
  std::string Expect;
  Outcome Got = Outcome::None;
  std::string Why;  // empty when the track ended as it expects
};

class LevelFlow {
 public:
  // `plan`: tracks in playing order (pointers into the session's tracks). `frameLimit`: frames
  // a track may take to finish.
  // `strict`: a scene other than the plan's next one is a failure; otherwise the flow follows
  // the game there (the window's demo, which may start at any level and stored progress).
  LevelFlow(GameSession& session, std::vector<const engine::DemoTrack*> plan, int frameLimit,
            bool strict = true);

  // Every level of the build with its tracks: the losing ones first, then the winning one.
  // A level without a winning track ends the plan there, with `error` set.
  static std::vector<const engine::DemoTrack*> WholeBuild(const GameSession& session,
                                                          std::string& error);

  void AfterStep();
  bool Done() const { return _phase == Phase::Over; }
  bool Failed() const;
  const std::vector<TrackResult>& Results() const { return _results; }
  const std::vector<const engine::DemoTrack*>& Played() const { return _played; }

 private:
  enum class Phase { WaitLevel, Track, Screen, Press, Over };

  void StartTrack();
  void OnTrackFrame(bool sceneChanged);
  void OnScreenFrame();
  void OnPressFrame(bool sceneChanged);
  void Stop(const std::string& why);

  GameSession& _session;
  std::vector<const engine::DemoTrack*> _plan;
  int _frameLimit;
  bool _strict;
  std::size_t _next = 0;
  bool _begun = false;
  Phase _phase = Phase::WaitLevel;
  int _frames = 0;
  int _loads = -1;
  Outcome _got = Outcome::None;  // the playing track's finish
  engine::DemoTrack _click;      // the press on the shown screen's control
  std::vector<TrackResult> _results;
  std::vector<const engine::DemoTrack*> _played;
};

}  // namespace app
