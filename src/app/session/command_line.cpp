#include "app/session/command_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {
namespace {

bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
  return "usage: buoyline [options]\n"
         "  --headless          run without a window (also the fallback when there is no display)\n"
         "  --level N           start at build index N\n"
         "  --demo              play the level's demo track, stepping at a fixed 1/60 s\n"
         "  --screenshot FILE   write a PNG of the frame after --frames N frames, then quit\n"
         "  --frames N          frames to run (default: until the window closes; 60 headless)\n"
         "  --msaa N            multisampling of the image, 0 for none (default 4; 0 in play on\n"
         "                      a software renderer)\n"
         "  --check             load every scene of the build and report problems\n"
         "  --track NAME        headless: play only the demo track NAME\n"
         "  --levels DIR        the levels folder (default: $BUOYLINE_LEVELS_DIR, the source "
         "tree's)\n"
         "  --sdk-log FILE      write every outside-SDK call as a JSON line to FILE\n"
         "  --print-sdk         print every outside-SDK call\n"
         "  --fps               show the frame time in the window's corner (key F toggles it)\n"
         "  --free-camera       drag to pan the camera around the level (key C toggles it)\n"
         "  --help              this text\n"
         "Headless, the runner plays the build from the loader with each level's demo track (a\n"
         "frame limit per track with --frames), then the other tracks, and prints each course;\n"
         "it exits with 1 when a track does not end as it expects.\n";
}

bool ParseCommandLine(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto number = [&](int& target, int minimum) {
      std::string_view v;
      if (!value(v)) {
        return false;
      }
      if (!ParseInt(v, target) || target < minimum) {
        error = std::string(arg) + " takes a whole number of at least " + std::to_string(minimum) +
                ", not \"" + std::string(v) + "\"";
        return false;
      }
      return true;
    };
    std::string_view text;
    if (arg == "--headless") {
      out.Headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.Help = true;
    } else if (arg == "--demo") {
      out.Demo = true;
    } else if (arg == "--level") {
      if (!number(out.Level, 0)) return false;
    } else if (arg == "--frames") {
      if (!number(out.Frames, 1)) return false;
    } else if (arg == "--msaa") {
      if (!number(out.Samples, 0)) return false;
    } else if (arg == "--check") {
      out.Check = true;
    } else if (arg == "--print-sdk") {
      out.PrintSdk = true;
    } else if (arg == "--fps") {
      out.ShowFps = true;
    } else if (arg == "--free-camera") {
      out.FreeCamera = true;
    } else if (arg == "--track" || arg == "--levels" || arg == "--sdk-log") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      (arg == "--track"    ? out.Track
       : arg == "--levels" ? out.LevelsDir
                           : out.SdkLog) = std::string(text);
    } else if (arg == "--screenshot") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.Screenshot = std::string(text);
    } else {
      error = "unknown option \"" + std::string(arg) + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace app
