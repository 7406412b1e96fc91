#pragma once
// The rough player: drags the way people do (pulled deep and let go, flung to a side, flicked,
// let go at once, held above the crane, pressed again during a reel, dropped just out of reach,
// two ropes in a row), for every rope of a level, and measures each with the motion probe.
// Three pieces, each usable alone (a playtester with its own player model reuses the last two,
// one engine per worker thread):
// - MakeRoughDrags: a seeded drawing of gestures from a level's layout, in screen pixels, the
//   finger always inside the window. Pure: the same seed and layout give the same drags.
// - PlayRoughDrag: loads the level fresh, starts play, moves the finger through one gesture and
//   lets the scene run on, calling back after every frame.
// - RunRoughPlay: the runner's --rough mode: every drag of every chosen level, a motion line
//   after each, a summary line at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/motion_report.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace app {

enum class RoughKind {
  DeepPull,         // pulled deep below the water, let go
  SideDrag,         // dragged to one side, let go
  Flick,            // a fast short throw, let go while moving
  LetGoAtOnce,      // pressed and lifted in the next frame
  AboveCrane,       // held above the root for a while, let go
  PressDuringReel,  // caught something, pressed the head again while it reels
  NearMiss,         // let go near an attach point of its kind, out of reach
  TwoRopes,         // one rope, then another at once
};
const char* RoughKindName(RoughKind kind);  // "deep pull", "side drag", ...

// Where things of a level stand on the screen when play starts, pixels (origin bottom-left).
struct RoughLayout {
  struct RopeSpot {
    std::string Path;  // the rope's object
    engine::Vector2 Head;
    engine::Vector2 Root;
    int Type = 0;  // the head's kind (hook 0, lifebuoy 1)
  };
  struct PointSpot {
    engine::Vector2 Where;
    int Type = 0;
  };
  int Level = -1;  // build index
  std::string Name;
  float Width = 0, Height = 0;  // the window
  float PixelsPerMetre = 0;     // at the play plane
  float WaterY = 0;             // the water line's screen y
  std::vector<RopeSpot> Ropes;
  std::vector<PointSpot> Points;  // attach points
};

// One finger action. Move: from where the finger is to `Target` over `Frames` frames. Press:
// down at `Target`, or on the head of the rope `OnHead` names (where it is when pressed, as a
// finger aims at what it sees). Release: up where the finger is.
struct RoughMove {
  enum class Act { Move, Press, Release };
  Act Action = Act::Move;
  int Frames = 1;
  std::string OnHead;  // a rope's object path, or empty
  engine::Vector2 Target;
};

struct RoughDrag {
  RoughKind Kind = RoughKind::DeepPull;
  int Level = -1;
  int Rope = 0;    // index in the layout's ropes
  int Number = 0;  // 1-based within its rope
  std::vector<RoughMove> Moves;
  int TailFrames = 0;         // after the last move, to watch what the drag set going
  std::string Label() const;  // "HookRope deep pull 3"
  std::string RopePath;
};

// Reads the layout of the active scene (after its start hooks).
RoughLayout ReadRoughLayout(engine::Engine& engine);
// `count` drags for each rope of the layout, drawn from `seed`.
std::vector<RoughDrag> MakeRoughDrags(const RoughLayout& layout, std::uint64_t seed, int count);

// Loads build index drag.Level afresh (fresh preferences), taps the start menu, plays the drag
// and its tail; `afterFrame` runs after every frame from the drag's first press on. False when
// the level could not be started.
bool PlayRoughDrag(engine::Engine& engine, const RoughDrag& drag,
                   const std::function<void()>& afterFrame);

struct RoughOptions {
  int Level = -1;  // build index; -1 every level
  std::uint64_t Seed = 1;
  int Drags = 8;  // per rope
  MotionLimits Limits;
};
// The --rough run; returns the exit code (1 when a drag broke a limit).
int RunRoughPlay(engine::Engine& engine, int scenes, const RoughOptions& options);

}  // namespace app
