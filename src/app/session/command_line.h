#pragma once
// The executable's command line. A small hand parser: one translation unit, nothing heavy to
// compile.
#include <string>

namespace app {

struct AppOptions {
  bool Headless = false;
  bool Help = false;
  int Level = -1;           // --level N: the build index to start at; -1 the stored level
  bool Demo = false;        // --demo: play the level's demo track
  std::string Screenshot;   // --screenshot FILE: write a PNG after `Frames` frames, then quit
  int Frames = -1;          // --frames N: frames to run (-1: until closed; 60 headless)
  bool Check = false;       // --check: load every scene of the build and report problems
  std::string Track;        // --track NAME: play only this demo track (headless)
  std::string LevelsDir;    // --levels DIR: the levels folder
  std::string SdkLog;       // --sdk-log FILE: write every outside-SDK call as a JSON line
  bool PrintSdk = false;    // --print-sdk: print every outside-SDK call
  bool ShowFps = false;     // --fps: the frame-time label in the window (key F toggles it)
  bool FreeCamera = false;  // --free-camera: drag to pan the camera (key C toggles it)
  int Samples = -1;         // --msaa N: multisampling of the image (0 off); -1 chooses: 4, or
                            // 0 on a software renderer in play (it costs a third of a frame)
};

// False with `error` set for an unknown option, a missing or malformed value.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& out, std::string& error);
const char* UsageText();

}  // namespace app
