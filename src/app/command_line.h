#pragma once
// The executable's command line. A small hand parser: one translation unit, nothing heavy to
// compile.
#include <string>

namespace app {

struct AppOptions {
  bool Headless = false;
  bool Help = false;
  int Level = -1;              // --level N: the build index to start at; -1 the stored level
  bool Demo = false;           // --demo: play the level's demo track
  std::string Screenshot;      // --screenshot FILE: write a PNG after `Frames` frames, then quit
  int Frames = -1;             // --frames N: frames to run (-1: until closed; 60 headless)
  int Samples = -1;            // --msaa N: multisampling of the image (0 off); -1 chooses: 4, or
                               // 0 on a software renderer in play (it costs a third of a frame)
};

// False with `error` set for an unknown option, a missing or malformed value.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& out, std::string& error);
const char* UsageText();

}  // namespace app
