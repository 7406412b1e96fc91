// The level checker against one small mistake at a time in a copy of the shipped first level:
// each kind of mistake a designer makes is reported with its file and place, and a clean copy
// reports nothing.
#include "app/tools/build_check.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "app/session/runners.h"
#include "levels_copy.h"

namespace {

using nlohmann::json;

// The result refers to the entry inside `scene`, so writing to it edits the level. Only top-level
// objects are searched, and the first match wins. On a miss the test is marked as failed and the
// caller gets a static null value, which can still be assigned to without touching the scene.
json& Object(json& scene, const std::string& name) {
  for (json& o : scene["objects"]) {
    if (o["name"] == name) {
      return o;
    }
  }
  ADD_FAILURE() << "the first level has no object " << name;
  static json none;
  return none;
}

// The checker numbers steps from 0: the tap is step 0, the press on `pressed` is step 1 and the
// release is step 2. The expected texts in the table below depend on this order.
json WinTrack(const std::string& pressed) {
  return {{"name", "fixture-win"},
          {"scene", 1},
          {"expect", "win"},
          {"steps", json::array({{{"tap", ""}}, {{"press", pressed}}, {{"release", true}}})}};
}

// Make changes the parsed scene in place, which the test then writes out, while a mistake in a
// track is written straight to the copy through `files`.
struct Mistake {
  const char* Name;
  std::function<void(json& scene, const app_testing::LevelsCopy& files)> Make;
  std::vector<std::string> Expected;  // parts of one problem line: its file, place and what
};

// The plain tests need no parameter, so they have a fixture of their own beside the parameterised
// one.
class Checker : public testing_support::EngineTest {};

class CheckMistakes : public testing_support::EngineTest,
                      public ::testing::WithParamInterface<Mistake> {};

// Gathers the problems from both sources, those the session met with its tracks and then those of
// the build check, so a test need not know which of them noticed a mistake. Open has to succeed
// even on a copy with a mistake in it, or the test fails here.
std::vector<std::string> Check(engine::Engine& engine, const app_testing::LevelsCopy& copy) {
  app::GameSession session(engine, copy.Root());
  std::string error;
  EXPECT_TRUE(session.Open(error)) << error;
  std::vector<app::CheckedTrack> tracks;
  for (std::size_t i = 0; i < session.Tracks().size(); ++i) {
    // Files and tracks are matched by index. The pointer leads into the session's own list, so the
    // session has to outlive the check.
    tracks.push_back({session.TrackFiles()[i], &session.Tracks()[i]});
  }
  app::CheckReport report = app::CheckBuild(engine, session.Loader(), session.Build(), tracks);
  std::vector<std::string> problems = session.TrackProblems();
  problems.insert(problems.end(), report.Problems.begin(), report.Problems.end());
  return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += "  " + l + "\n";
  }
  return s;
}

// This is the baseline for the table of mistakes: with no edit made, not a single line may be
// reported.
TEST_F(Checker, ACleanCopyOfTheFirstLevelWithItsTrackHasNoProblems) {
  app_testing::LevelsCopy copy;
  copy.WriteTrack("fixture-win", WinTrack("LifebuoyRope/Head"));
  std::vector<std::string> problems = Check(GetEngine(), copy);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_P(CheckMistakes, IsReportedWithItsFileAndPlace) {
  const Mistake& m = GetParam();
  app_testing::LevelsCopy copy;
  json scene = app_testing::LevelsCopy::FirstLevel();
  // Make has to run before WriteLevel, because its edits to `scene` reach the disk only through
  // that write.
  m.Make(scene, copy);
  copy.WriteLevel(scene);
  std::vector<std::string> problems = Check(GetEngine(), copy);
  bool found = false;
  for (const std::string& p : problems) {
    // `all` starts anew for each problem, so parts scattered over two lines do not count as a
    // match. Other problems in the list are tolerated, since one mistake may cause several.
    bool all = true;
    for (const std::string& part : m.Expected) {
      all = all && p.find(part) != std::string::npos;
    }
    found = found || all;
  }
  EXPECT_TRUE(found) << "no problem holds all of the expected parts; got:\n" << Lines(problems);
}

const Mistake kMistakes[] = {
    {"GameSettingsNestTooDeep",
     [](json&, const app_testing::LevelsCopy& c) {
       c.WriteFile("configs/game_settings.json",
                   std::string(100000, '[') + std::string(100000, ']'));
     },
     {"configs/game_settings.json", "line 1, column 65", "nested deeper than 64 levels"}},
    {"GameSettingsAreAFolder",
     [](json&, const app_testing::LevelsCopy& c) {
       std::filesystem::remove(c.Root() / "configs" / "game_settings.json");
       std::filesystem::create_directories(c.Root() / "configs" / "game_settings.json");
     },
     {"configs/game_settings.json", "is a folder, not a file"}},
    {"TrackIsAFolder",
     [](json&, const app_testing::LevelsCopy& c) {
       std::filesystem::create_directories(c.Root() / "demos" / "folder.json");
     },
     {"demos/folder.json: is a folder, not a file"}},
    {"PrefabInstanceAddsAComponentThatIsNoObject",
     [](json& s, const app_testing::LevelsCopy&) {
       s["objects"].push_back(
           {{"name", "Extra"}, {"prefab", "prefabs/rock.json"}, {"components", json::array({5})}});
     },
     {"scenes/fixture.json: Extra: a component needs a \"type\""}},
    {"TrackNamesAMissingObject",
     [](json&, const app_testing::LevelsCopy& c) {
       // The press is the step at index 1, so the report must say "step 1" and quote the misspelt
       // path.
       c.WriteTrack("fixture-win", WinTrack("LifebuoyRope/Hed"));
     },
     {"demos/fixture-win.json", "step 1", "no object \"LifebuoyRope/Hed\""}},
    {"TrackPlaysASceneOutsideTheBuild",
     [](json&, const app_testing::LevelsCopy& c) {
       json t = WinTrack("LifebuoyRope/Head");
       t["scene"] = 7;
       c.WriteTrack("fixture-win", t);
     },
     {"demos/fixture-win.json", "\"scene\": 7", "not a level of the build"}},
    {"TrackWaitsForAnUnknownCondition",
     [](json&, const app_testing::LevelsCopy& c) {
       json t = WinTrack("LifebuoyRope/Head");
       // The new step goes after the three of WinTrack, which makes it step 3. Its timeout is well
       // formed, leaving the condition as the mistake.
       t["steps"].push_back({{"waitFor", "finnish"}, {"timeout", 5}});
       c.WriteTrack("fixture-win", t);
     },
     {"demos/fixture-win.json", "step 3", "unknown condition \"finnish\""}},
    {"SiblingsShareAName",
     [](json& s, const app_testing::LevelsCopy&) {
       // The clash is between top-level objects, which have no parent to name, so the place
       // expected is "(scene)".
       s["objects"].push_back({{"name", "Input"}});
     },
     {"scenes/fixture.json", "(scene)", "two objects side by side are named \"Input\""}},
    {"UnknownSprite",
     [](json& s, const app_testing::LevelsCopy&) {
       s["objects"].push_back(
           {{"name", "Sign"},
            {"components", json::array({{{"type", "Image"}, {"fields", {{"Sprite", "hnad"}}}}})}});
     },
     {"scenes/fixture.json", "Sign", "unknown sprite \"hnad\""}},
    {"UnknownMesh",
     [](json& s, const app_testing::LevelsCopy&) {
       s["objects"].push_back({{"name", "Buoy"},
                               {"components", json::array({{{"type", "MeshRenderer"},
                                                            {"fields", {{"Shape", 42}}}}})}});
     },
     {"scenes/fixture.json", "Buoy", "MeshRenderer.Shape", "unknown mesh 42"}},
    {"UnknownMaterial",
     [](json& s, const app_testing::LevelsCopy&) {
       // Mode sits inside the Material value, and the expected place spells out the whole way down
       // to it: MeshRenderer.Material.Mode.
       s["objects"].push_back(
           {{"name", "Buoy"},
            {"components", json::array({{{"type", "MeshRenderer"},
                                         {"fields", {{"Material", {{"Mode", 9}}}}}}})}});
     },
     {"scenes/fixture.json", "Buoy", "MeshRenderer.Material.Mode", "unknown material mode 9"}},
    {"PatientOffScreen",
     [](json& s, const app_testing::LevelsCopy&) {
       Object(s, "Pacient")["position"] = {40, 0, 0};
     },
     {"scenes/fixture.json", "Pacient", "patient", "outside the camera's view"}},
    {"HeadOffScreen",
     [](json& s, const app_testing::LevelsCopy&) {
       // The mistake is in a child this time, so the expected place is the path LifebuoyRope/Head
       // and not the root's name alone.
       Object(s, "LifebuoyRope")["children"] = {{{"name", "Head"}, {"position", {0, -30, 0}}}};
     },
     {"scenes/fixture.json", "LifebuoyRope/Head", "rope head", "outside the camera's view"}},
    {"RootOffScreen",
     [](json& s, const app_testing::LevelsCopy&) {
       Object(s, "LifebuoyRope")["position"] = {-40, 3.5, 0};
     },
     {"scenes/fixture.json", "rope root", "outside the camera's view"}},
    {"OverrideKeyTypoIsTheScenesFault",
     [](json& s, const app_testing::LevelsCopy&) {
       // The expected text is one unbroken part, which also pins the order of the line: file,
       // object, then component and field.
       Object(s, "Pacient")["components"] = {{{"type", "Pacient"}, {"fields", {{"_bogus", 1}}}}};
     },
     {"scenes/fixture.json: Pacient: Pacient._bogus: no such field"}},
    {"OverrideObjectKeyTypoIsTheScenesFault",
     [](json& s, const app_testing::LevelsCopy&) {
       // The misspelt key is added beside whatever the object already has, and it must be reported
       // by name rather than ignored.
       Object(s, "Boat")["positon"] = {0, 0, 0};
     },
     {"scenes/fixture.json: Boat: positon: unknown key"}},
    {"SystemRootWithoutMoneySystem",
     [](json& s, const app_testing::LevelsCopy&) {
       json& root = Object(s, "SystemRoot");
       // With the prefab reference gone, the root has the seven components listed here and no
       // MoneySystem among them. FinishLevelHandler stays in the list, so this case differs from
       // the next one, which is about its absence.
       root.erase("prefab");
       root["components"] =
           json::array({{{"type", "MonoDI"}},
                        {{"type", "WaitSystem"}},
                        {{"type", "GameCore"}},
                        {{"type", "SystemConfigs"},
                         {"fields",
                          {{"GeneralConfigs",
                            {{"asset", "configs/general.json"}, {"type", "GeneralConfigs"}}}}}},
                        {{"type", "SceneProgression"}},
                        {{"type", "AnalyticsHandler"}},
                        {{"type", "FinishLevelHandler"},
                         {"fields",
                          {{"_success", {{"object", "FinishScreens/Win"}}},
                           {"_fail", {{"object", "FinishScreens/Lose"}}}}}}});
     },
     {"the system root SystemRoot has no MoneySystem"}},
    {"LevelWithoutTheFinishFlow",
     [](json& s, const app_testing::LevelsCopy&) {
       // Two edits are needed: the root is pointed at prefabs/system_root.json, and the
       // FinishScreens object is taken out of the level.
       Object(s, "SystemRoot")["prefab"] = "prefabs/system_root.json";
       json& objects = s["objects"];
       for (auto it = objects.begin(); it != objects.end(); ++it) {
         if ((*it)["name"] == "FinishScreens") {
           objects.erase(it);
           // Erasing invalidates the iterator, so the loop must stop here and not step on.
           break;
         }
       }
     },
     {"no FinishLevelHandler"}},
    {"MissingPrefabNamesItsUser",
     [](json& s, const app_testing::LevelsCopy&) {
       // The report has to name both sides: the object that refers to the prefab and the file that
       // was not found.
       Object(s, "Boat")["prefab"] = "prefabs/boot.json";
     },
     {"scenes/fixture.json: Boat: prefab", "no prefab file \"prefabs/boot.json\""}},
};

INSTANTIATE_TEST_SUITE_P(Checker, CheckMistakes, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& p) {
                           // GoogleTest builds the test's name from this, so each Name in the
                           // table must be unique and hold no spaces or punctuation.
                           return std::string(p.param.Name);
                         });

TEST_F(Checker, TheCheckExitsWithOneOnAProblemAndZeroWithout) {
  app_testing::LevelsCopy copy;
  copy.WriteTrack("fixture-win", WinTrack("LifebuoyRope/Head"));
  {
    app::GameSession session(GetEngine(), copy.Root());
    std::string error;
    ASSERT_TRUE(session.Open(error)) << error;
    EXPECT_EQ(app::RunCheck(GetEngine(), session), 0);
  }
  // The same track file is overwritten, now pressing an object the level does not have, and a
  // fresh session is opened on the copy. The first session has already ended with its block.
  copy.WriteTrack("fixture-win", WinTrack("Nobody"));
  app::GameSession session(GetEngine(), copy.Root());
  std::string error;
  ASSERT_TRUE(session.Open(error)) << error;
  EXPECT_EQ(app::RunCheck(GetEngine(), session), 1);
}

}  // namespace
