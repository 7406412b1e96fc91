// The level checker's view of a level's tutorial: the overlay that shows it and the points of
// its demonstration.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/tools/build_check.h"
#include "platform/scene_io/scene_loader.h"
#include "project/register_all_types.h"
#include "tests/support/engine_fixture.h"

namespace {

// Writes a two-scene build into a temporary folder and runs the real build checker over it, so
// each test supplies only the objects of its level.
class TutorialCheck : public testing_support::EngineTest {
 protected:
  // A build of one empty loader and one level holding `objects` (JSON object texts).
  std::vector<std::string> ProblemsOf(const std::string& objects) {
    game::RegisterAllTypes();
    Write("build.json", R"({"scenes": [{"name": "Loader", "path": "loader.json"},
                                       {"name": "Level", "path": "level.json"}]})");
    Write("loader.json", R"({"objects": []})");
    Write("level.json", "{\"objects\": [" + objects + "]}");
    engine::SceneLoader loader(_dir.Path());
    std::vector<engine::BuildEntry> build;
    std::string error;
    // A method that returns a value cannot use ASSERT, so a failed read is recorded here and the
    // check still runs.
    EXPECT_TRUE(loader.ReadBuildList("build.json", build, &error)) << error;
    std::vector<std::string> tutorial;
    for (const std::string& p : app::CheckBuild(GetEngine(), loader, build).Problems) {
      // The level is nearly bare and may draw other complaints; only messages with the lower-case
      // word "tutorial" are kept.
      if (p.find("tutorial") != std::string::npos) {
        tutorial.push_back(p);
      }
    }
    return tutorial;
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(_dir.Path() / name) << text;
  }

  testing_support::TempDir _dir;
};

constexpr const char* kPoints = R"({"name": "A"}, {"name": "B"})";

TEST_F(TutorialCheck, ACompleteT1WithItsOverlayPasses) {
  EXPECT_TRUE(ProblemsOf(std::string(kPoints) + R"(,
    {"name": "Ui", "components": [{"type": "TutorialUi"}]},
    {"name": "LevelTutorial", "components": [{"type": "Tutorial", "fields": {
      "Index": "T1", "T1Point1": {"object": "A"}, "T1Point2": {"object": "B"}}}]})")
                  .empty());
}

TEST_F(TutorialCheck, MissingPointsAndAMissingOverlayAreProblems) {
  // Two points satisfy T1 in the test above, but T2 with the same two is still reported as lacking
  // some. The Ui object is left out to get the second problem.
  const std::vector<std::string> problems = ProblemsOf(std::string(kPoints) + R"(,
    {"name": "LevelTutorial", "components": [{"type": "Tutorial", "fields": {
      "Index": "T2", "T2Point1": {"object": "A"}, "T2Point2": {"object": "B"}}}]})");
  ASSERT_EQ(problems.size(), 2u);
  // The order matters too: the overlay problem comes before the one about points.
  EXPECT_NE(problems[0].find("has no TutorialUi"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("lacks points of its demonstration T2"), std::string::npos)
      << problems[1];
}

// Index is not set, so this relies on the component's default, with neither overlay nor points in
// the scene.
TEST_F(TutorialCheck, ATutorialOfIndexNoneNeedsNothing) {
  EXPECT_TRUE(
      ProblemsOf(R"({"name": "LevelTutorial", "components": [{"type": "Tutorial"}]})").empty());
}

}  // namespace
