#include "app/session/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/session/game_session.h"

#ifndef BUOYLINE_VERSION
// The build may define this; without it, --version prints "buoyline unknown".
#define BUOYLINE_VERSION "unknown"
#endif

namespace app {
namespace {

// Counts the single-letter insertions, deletions and replacements that turn `a` into `b`, keeping
// one row of the usual table. After pass i, row[j] is the distance between the first i letters of
// `a` and the first j of `b`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the next column's diagonal, so it is saved before being overwritten.
      std::size_t above = row[j];
      // The three choices are dropping a letter of `a`, adding a letter of `b`, and matching or
      // replacing, where a match costs nothing.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Runs while the options are declared, so the help names the folder found on this machine, or
// ./levels when the search finds none.
std::string DefaultLevelsText() {
  std::string found = FindLevelsFolder("").string();
  return "$BUOYLINE_LEVELS_DIR, else " + (found.empty() ? std::string("./levels") : found);
}

// A whole number within [minimum, maximum], said in words (CLI11's own range text is
// unreadable).
CLI::Validator InRange(int minimum, int maximum = std::numeric_limits<int>::max()) {
  return CLI::Validator(
      [minimum, maximum](std::string& v) {
        long long n = 0;
        std::size_t used = 0;
        bool tooLarge = false;
        try {
          n = std::stoll(v, &used);
        } catch (const std::out_of_range&) {
          tooLarge = v.find_first_not_of(" +0123456789") == std::string::npos;
          used = 0;
        } catch (const std::exception&) {
          used = 0;
        }
        const std::string range = maximum == std::numeric_limits<int>::max()
                                      ? "at least " + std::to_string(minimum)
                                      : std::to_string(minimum) + " to " + std::to_string(maximum);
        if (tooLarge || (used == v.size() && !v.empty() && n > maximum)) {
          return "takes a whole number of " + range + "; \"" + v + "\" is too large";
        }
        if (used != v.size() || v.empty() || n < minimum) {
          return "takes a whole number of " + range + ", not \"" + v + "\"";
        }
        return std::string();
      },
      "", "");
}

}  // namespace

std::string ClosestMatch(const std::string& typed, const std::vector<std::string>& candidates) {
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& c : candidates) {
    std::size_t d = EditDistance(typed, c);
    // The strict comparison keeps the earlier candidate on a tie. "--levle" is 2 edits from both
    // "--level" and "--levels", so the one declared first wins.
    if (best.empty() || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  // A typo changes a few letters; anything further is another word.
  const std::size_t allowed = std::max<std::size_t>(2, typed.size() / 3);
  // Up to 8 typed characters allow 2 edits, 12 allow 4. The count includes the leading dashes when
  // option names are compared.
  return !best.empty() && bestDistance <= allowed ? best : std::string();
}

const char* WindowHint() {
  return "For the window, run where $DISPLAY (or $WAYLAND_DISPLAY) names a display, or under a "
         "virtual one:\n  xvfb-run -a -s \"-screen 0 1080x1920x24\" buoyline\n";
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, AppOptions& out) {
  CLI::App app{"Buoyline: rescue swimmers with rope reels.", "buoyline"};
  app.set_version_flag("--version", std::string("buoyline ") + BUOYLINE_VERSION);
  app.footer(
      "Headless, the runner plays the build from the loader with each level's demo tracks,\n"
      "losses replayed and wins left through the finish screens' buttons, then any track not\n"
      "reached, and prints each course; it exits with 1 when a track does not end as it\n"
      "expects. Usage errors exit with 2.");
  CLI::Option* headless =
      app.add_flag("--headless", out.Headless,
                   "run without a window (also the fallback when there is no display)");
  app.add_option("--level", out.Level,
                 "start at build index N (default: the stored level, from the loader)")
      ->type_name("N")
      ->check(InRange(0));
  app.add_flag("--demo", out.Demo,
               "play the build by its demo tracks through the finish screens, stepping at a fixed "
               "1/60 s (with --track: that track in its level)");
  app.add_flag("--demo-hud", out.DemoHud,
               "add the test HUD (win and lose controls) to every level");
  app.add_option("--screenshot", out.Screenshot,
                 "write a PNG of the frame after --frames frames, then quit")
      ->type_name("FILE");
  app.add_option("--frames", out.Frames,
                 "frames to run (default: until the window closes; " +
                     std::to_string(kScreenshotFrames) + " with --screenshot; headless, at most " +
                     std::to_string(kHeadlessTrackFrames) + " per track)")
      ->type_name("N")
      ->check(InRange(1));
  app.add_option("--msaa", out.Samples,
                 "multisampling of the image, 0 for none, at most " + std::to_string(kMaxSamples) +
                     " (default 4; 0 in play on a software renderer)")
      ->type_name("N")
      ->check(InRange(0, kMaxSamples));
  CLI::Option* check =
      app.add_flag("--check", out.Check, "load every scene of the build and report problems");
  app.add_option("--track", out.Track,
                 "headless: play only the demo track NAME; with --demo, the track the window "
                 "plays in its level")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](std::string& v) { return v.empty() ? std::string("needs a name") : std::string(); },
          "", ""));
  app.add_option("--levels", out.LevelsDir,
                 "the levels folder (default: " + DefaultLevelsText() + ")")
      ->type_name("DIR");
  app.add_option("--sdk-log", out.SdkLog, "write every outside-SDK call as a JSON line to FILE")
      ->type_name("FILE");
  app.add_flag("--print-sdk", out.PrintSdk, "print every outside-SDK call");
  app.add_flag("--motion", out.Motion,
               "headless: after each track, a line of how its bodies moved");
  CLI::Option* rough =
      app.add_flag("--rough", out.Rough,
                   "headless: drag every rope the way players do (seeded) and print each drag's "
                   "motion line");
  rough->needs(headless);
  app.add_option("--seed", out.Seed, "the rough player's seed (default 1)")
      ->type_name("S")
      ->needs(rough);
  app.add_option("--drags", out.Drags, "rough drags per rope (default 8)")
      ->type_name("K")
      ->check(InRange(1))
      ->needs(rough);
  CLI::Option* fps = app.add_flag("--fps", out.ShowFps,
                                  "window: show the frame time in the corner (key F toggles it)");
  CLI::Option* freeCamera =
      app.add_flag("--free-camera", out.FreeCamera,
                   "window: drag to pan the camera around the level (key C toggles it)");
  CLI::Option* watch =
      app.add_flag("--watch", out.Watch,
                   "window: reload the scene within a second of a change under the levels folder");
  CLI::Option* record =
      app.add_option("--record", out.Record,
                     "window: write what the player does in the level as a demo track to FILE")
          ->type_name("FILE");
  for (CLI::Option* windowOnly : {fps, freeCamera, watch, record}) {
    windowOnly->excludes(headless)->excludes(check);
  }

  ParseOutcome outcome;
  std::ostringstream stdoutText, stderrText;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    outcome.Run = false;
    outcome.Output = app.help();
    return outcome;
  } catch (const CLI::CallForVersion&) {
    outcome.Run = false;
    outcome.Output = app.version() + "\n";
    return outcome;
  } catch (const CLI::ParseError& e) {
    outcome.Run = false;
    outcome.ExitCode = 2;
    std::string message = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
      std::vector<std::string> names;
      for (const CLI::Option* o : app.get_options()) {
        for (const std::string& n : o->get_lnames()) {
          names.push_back("--" + n);
        }
      }
      for (std::string extra : app.remaining()) {
        if (extra.rfind("--", 0) != 0) {
          continue;
        }
        extra = extra.substr(0, extra.find('='));
        std::string near = ClosestMatch(extra, names);
        if (!near.empty()) {
          message += "\n" + extra + " is not an option; did you mean " + near + "?";
        }
      }
    }
    outcome.Error = "buoyline: " + message + "\nusage: buoyline [OPTIONS] (--help lists them)\n";
    return outcome;
  }
  return outcome;
}

std::string CheckAgainstBuild(const AppOptions& options,
                              const std::vector<engine::BuildEntry>& build,
                              const std::vector<engine::DemoTrack>& tracks) {
  // Kept as int because the unset level is -1: compared with an unsigned size it would become huge
  // and count as outside the build.
  const int scenes = static_cast<int>(build.size());
  if (options.Level >= scenes) {
    return "--level " + std::to_string(options.Level) + " is not in the build: it holds build " +
           "indices 0 (the loader) to " + std::to_string(scenes - 1);
  }
  if (options.Track.empty()) {
    return "";
  }
  const engine::DemoTrack* track = nullptr;
  std::vector<std::string> names;
  // The loop does not stop at a match, so of two tracks with the same name the later one is used.
  // When none matches, `names` holds the full list for the suggestion.
  for (const engine::DemoTrack& t : tracks) {
    names.push_back(t.Name);
    if (t.Name == options.Track) {
      track = &t;
    }
  }
  if (!track) {
    std::string near = ClosestMatch(options.Track, names);
    return "no demo track named \"" + options.Track + "\"" +
           (near.empty() ? std::string() : "; did you mean \"" + near + "\"?");
  }
  // Only a level that was given can conflict. With --level 2, a track of scene 3 is refused;
  // without --level it passes.
  if (options.Level >= 0 && track->Scene != options.Level) {
    return "--track " + track->Name + " plays scene " + std::to_string(track->Scene) +
           ", not --level " + std::to_string(options.Level);
  }
  return "";
}

}  // namespace app

namespace app {

std::string CheckLevelsFolder(const std::filesystem::path& folder, const std::string& from) {
  namespace fs = std::filesystem;
  const std::string named = from + " " + folder.string();
  if (folder.empty()) {
    return "no levels folder with a build.json (set BUOYLINE_LEVELS_DIR or pass --levels DIR)";
  }
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) {
    return named + ": no such folder";
  }
  if (ec) {
    return named + ": cannot be read: " + ec.message();
  }
  if (status.type() != fs::file_type::directory) {
    return named + ": not a folder";
  }
  const fs::file_status build = fs::status(folder / "build.json", ec);
  if (build.type() == fs::file_type::not_found) {
    return named + ": holds no build.json (the list of the build's scenes)";
  }
  if (ec) {
    return named + ": its build.json cannot be read: " + ec.message();
  }
  return "";
}

}  // namespace app
