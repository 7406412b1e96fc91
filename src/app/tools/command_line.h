#pragma once
// The executable's command line (the window and the tools), parsed with CLI11 (kept to this one
// translation unit: CLI11 is slow to compile). Usage errors exit with 2, --help and --version
// with 0.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "platform/core/engine.h"
#include "platform/demo/demo_track.h"

namespace app {

// Frame limits when --frames is not given.
constexpr int kScreenshotFrames = 30;               // --screenshot: the frame that is saved
constexpr int kHeadlessTrackFrames = kTrackFrames;  // headless: the most one track may take
constexpr int kMaxSamples = 16;                     // --msaa: no GL driver offers more

struct AppOptions {
  bool Headless = false;
  int Level = -1;  // --level N: the build index to start at; -1 the stored level
  bool Demo = false;
  bool DemoHud = false;     // --demo: play the level's demo track
  std::string Screenshot;   // --screenshot FILE: write a PNG after `Frames` frames, then quit
  int Frames = -1;          // --frames N: frames to run (-1: the mode's own limit, see above)
  bool Check = false;       // --check: load every scene of the build and report problems
  std::string Track;        // --track NAME: play only this demo track (headless)
  std::string LevelsDir;    // --levels DIR: the levels folder
  std::string SdkLog;       // --sdk-log FILE: write every outside-SDK call as a JSON line
  bool Motion = false;      // --motion: a motion line after each track (headless)
  bool PrintSdk = false;    // --print-sdk: print every outside-SDK call
  int Samples = -1;         // --msaa N: multisampling of the image (0 off); -1 chooses: 4, or
                            // 0 on a software renderer in play (it costs a third of a frame)
  bool ShowFps = false;     // --fps: the frame-time label in the window (key F toggles it)
  bool FreeCamera = false;  // --free-camera: drag to pan the camera (key C toggles it)
  bool Watch = false;       // --watch: reload the scene when a file under the levels folder changes
  std::string Record;       // --record FILE: write what the player does as a demo track
  int WindowWidth = 0;      // --window WxH: the window's size in points (0: fit the display)
  int WindowHeight = 0;
  bool AudioLog = false;  // --audio-log: a course line for each sound started (headless)
  std::string AudioOut;   // --audio-out FILE: the run's mix as a WAV file (headless)
  std::vector<std::string> AudioOnly;  // --audio-only NAME,...: the sounds heard (headless)
  bool NoSound = false;                // --no-sound / --no-music: play with that stored switch off
  bool NoMusic = false;                //   (headless)
  bool Rough = false;                  // --rough: the rough player's drags on every rope (headless)
  std::uint64_t Seed = 1;              // --seed S: the rough player's drags
  int Drags = 8;                       // --drags K: rough drags per rope
};

// What parsing decided: run with the options, or stop at once with `ExitCode` after printing
// `Output` (stdout: help, version) and `Error` (stderr: a usage error with the usage line).
struct ParseOutcome {
  bool Run = true;
  int ExitCode = 0;
  std::string Output;
  std::string Error;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv, AppOptions& out);

// The checks that need the build: a --level outside it, a --track that does not exist or plays
// another level than --level. Empty when the options fit; else the usage error (exit code 2).
std::string CheckAgainstBuild(const AppOptions& options,
                              const std::vector<engine::BuildEntry>& build,
                              const std::vector<engine::DemoTrack>& tracks);

// A levels folder that cannot be used (it does not exist, is not a folder, holds no build.json,
// or its path cannot be followed: a symlink loop, a name too long): the message naming it and
// where it came from (`from`: "--levels" or "BUOYLINE_LEVELS_DIR"); empty when it can be used.
std::string CheckLevelsFolder(const std::filesystem::path& folder, const std::string& from);

// The closest of `candidates` to `typed` when it is near enough to be a typo, else empty.
std::string ClosestMatch(const std::string& typed, const std::vector<std::string>& candidates);

// How to get a window when there is no display (ends with a new line).
const char* WindowHint();

}  // namespace app
