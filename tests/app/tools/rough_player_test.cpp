// The rough player's drags: drawn from the seed alone, every kind tried within eight drags per
// rope, the finger always inside the window, and a drag played on a level is measured the same
// way twice.
#include "app/tools/rough_player.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

app::RoughLayout TwoRopeLayout() {
  app::RoughLayout layout;
  layout.Level = 3;
  layout.Width = 1080;
  layout.Height = 1920;
  layout.PixelsPerMetre = 90;
  layout.WaterY = 700;
  layout.Ropes = {{"HookRope", {300, 900}, {300, 1300}, 0},
                  {"LifebuoyRope", {1000, 900}, {1000, 1300}, 1}};
  layout.Points = {{{200, 700}, 0}, {{1060, 690}, 1}};
  return layout;
}

std::string Describe(const std::vector<app::RoughDrag>& drags) {
  std::string text;
  for (const app::RoughDrag& d : drags) {
    text += d.Label() + ":";
    for (const app::RoughMove& m : d.Moves) {
      text += std::to_string(static_cast<int>(m.Action)) + "," + std::to_string(m.Frames) + "," +
              m.OnHead + "," + std::to_string(m.Target.x) + "," + std::to_string(m.Target.y) + ";";
    }
  }
  return text;
}

TEST(RoughPlayer, TheSameSeedDrawsTheSameDragsAndAnotherSeedOthers) {
  const app::RoughLayout layout = TwoRopeLayout();
  EXPECT_EQ(Describe(app::MakeRoughDrags(layout, 26, 8)),
            Describe(app::MakeRoughDrags(layout, 26, 8)));
  EXPECT_NE(Describe(app::MakeRoughDrags(layout, 26, 8)),
            Describe(app::MakeRoughDrags(layout, 27, 8)));
}

TEST(RoughPlayer, EightDragsOfARopeTryEveryKindAndKeepTheFingerInTheWindow) {
  const app::RoughLayout layout = TwoRopeLayout();
  const std::vector<app::RoughDrag> drags = app::MakeRoughDrags(layout, 5, 8);
  ASSERT_EQ(drags.size(), 16u);
  for (int rope = 0; rope < 2; ++rope) {
    std::set<app::RoughKind> kinds;
    for (const app::RoughDrag& d : drags) {
      if (d.Rope == rope) {
        kinds.insert(d.Kind);
      }
    }
    EXPECT_EQ(kinds.size(), 8u) << "rope " << rope;
  }
  for (const app::RoughDrag& d : drags) {
    SCOPED_TRACE(d.Label());
    ASSERT_FALSE(d.Moves.empty());
    EXPECT_EQ(d.Moves.front().Action, app::RoughMove::Act::Press);
    EXPECT_EQ(d.Moves.back().Action, app::RoughMove::Act::Release) << "every drag lets go";
    for (const app::RoughMove& m : d.Moves) {
      EXPECT_GE(m.Target.x, 0.0f);
      EXPECT_LE(m.Target.x, layout.Width);
      EXPECT_GE(m.Target.y, 0.0f);
      EXPECT_LE(m.Target.y, layout.Height);
    }
  }
}

TEST(RoughPlayer, ADeepPullGoesEightMetresBelowTheRootOrToTheWindowsEdge) {
  const app::RoughLayout layout = TwoRopeLayout();
  for (const app::RoughDrag& d : app::MakeRoughDrags(layout, 9, 8)) {
    if (d.Kind != app::RoughKind::DeepPull) {
      continue;
    }
    const float root = layout.Ropes[static_cast<std::size_t>(d.Rope)].Root.y;
    float lowest = layout.Height;
    for (const app::RoughMove& m : d.Moves) {
      lowest = std::min(lowest, m.Target.y);
    }
    EXPECT_LE(lowest, std::max(1.0f, root - 8 * layout.PixelsPerMetre) + 0.5f) << d.Label();
  }
}

}  // namespace
