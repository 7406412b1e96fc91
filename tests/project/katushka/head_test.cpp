/*
 * Covers the rope's head: which attach point it picks, how it follows a finger and how its visual
 * reacts to a catch. The choice is tested on a still scene, where the head and the candidate
 * points are kinematic and CheckAttachPoint is called directly. The drag tests go through Press
 * and Hold instead, after letting the rope settle, and compare positions before and after. The
 * visual is driven by its own Attach and Detach, with its settings written beforehand.
 */
#include <gtest/gtest.h>

#include "project/pacient/lifebuoy_attach.h"
#include "project/pacient/pacient.h"  // before the point: its inline accessors need the whole class
#include "tests/project/support/reel_fixture.h"

namespace reel_test {
namespace {

struct CandidateCase {
  const char* Name;
  Data::AttachPointType Head;
  std::vector<Vector3> Hooks;      // hook-kind points, in array order
  std::vector<Vector3> Lifebuoys;  // lifebuoy points, after them
  int Expected;                    // index into Hooks then Lifebuoys; -1: none
};

// The head is held kinematic at (0, 2, 0).
class CheckAttachPoint : public ReelTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(CheckAttachPoint, HonoursKindPlanarOrderAndReach) {
  const CandidateCase c = GetParam();
  BeginLevel();
  level_builder::RopeSetup setup;
  setup.Kind = c.Head;
  auto rope = Level().AddRope(setup);
  rope.HeadBody->SetIsKinematic(true);
  std::vector<game::AttachPoint*> points;
  // One setup is reused for each point with only the position changed. Kinematic points stay where
  // the case puts them, so the distances in the table are the ones the head sees.
  level_builder::PointSetup still;
  still.Kinematic = true;
  for (Vector3 p : c.Hooks) {
    still.Position = p;
    points.push_back(Level().AddLooseObject(still).Attach);
  }
  // Lifebuoys must be added after the hooks, because Expected counts through both lists. In
  // LifebuoyTakesItsKind index 0 is the hook at 0.1 and index 1 the lifebuoy at 0.5.
  for (Vector3 p : c.Lifebuoys) {
    still.Position = p;
    points.push_back(Level().AddPoint<game::LifebuoyAttach>(still).Attach);
  }
  EndLevel();
  game::AttachPoint* expected =
      c.Expected < 0 ? nullptr : points[static_cast<std::size_t>(c.Expected)];
  EXPECT_EQ(rope.Head->CheckAttachPoint(), expected);
}

// The table pins a two-stage choice: the nearest point of the right kind in the x-y plane is
// picked first, and only that one is then tested against the reach of 1 in three dimensions. With
// points at (0.1, 2, 3) and (0.6, 2, 0), the first wins in the plane at 0.1 but is about 3 away in
// space, so the result is none although the second is in reach. The reach itself is excluded, and
// on a tie the earlier point stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckAttachPoint,
    ::testing::Values(
        CandidateCase{"NoCandidates", Data::AttachPointType::Hook, {}, {}, -1},
        CandidateCase{"HookInReach", Data::AttachPointType::Hook, {{0.5f, 2, 0}}, {}, 0},
        CandidateCase{"ExactlyAtReachIsOut", Data::AttachPointType::Hook, {{1.0f, 2, 0}}, {}, -1},
        CandidateCase{
            "HookNeverTakesALifebuoy", Data::AttachPointType::Hook, {}, {{0.1f, 2, 0}}, -1},
        CandidateCase{
            "LifebuoyNeverTakesAHook", Data::AttachPointType::Lifebuoy, {{0.1f, 2, 0}}, {}, -1},
        CandidateCase{"LifebuoyTakesItsKind",
                      Data::AttachPointType::Lifebuoy,
                      {{0.1f, 2, 0}},
                      {{0.5f, 2, 0}},
                      1},
        CandidateCase{"NearestInThePlaneWins",
                      Data::AttachPointType::Hook,
                      {{0.8f, 2, 0}, {0.3f, 2, 0}},
                      {},
                      1},
        CandidateCase{"TiesKeepArrayOrder",
                      Data::AttachPointType::Hook,
                      {{0.5f, 2, 0}, {-0.5f, 2, 0}},
                      {},
                      0},
        CandidateCase{"TiesKeepArrayOrderReversed",
                      Data::AttachPointType::Hook,
                      {{-0.5f, 2, 0}, {0.5f, 2, 0}},
                      {},
                      0},
        CandidateCase{"NearestInPlaneTooDeepBlocks",
                      Data::AttachPointType::Hook,
                      {{0.1f, 2, 3}, {0.6f, 2, 0}},
                      {},
                      -1},
        CandidateCase{"DepthCountsInReach", Data::AttachPointType::Hook, {{0.0f, 2, 0.9f}}, {}, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

class HeadDrag : public ReelTest {};

TEST_F(HeadDrag, HoldingMovesTheHeadInItsPlaneByAShareOfTheGap) {
  BeginLevel();
  auto rope = Level().AddRope({});
  EndLevel();
  StepFrames(20);
  Press(rope.HeadObject->Position());
  EXPECT_TRUE(rope.HeadBody->IsKinematic());
  EXPECT_TRUE(rope.HeadController->Enabled());
  const Vector3 finger{2, 1, 0};
  // Read after the press, so the difference holds only what the one held frame did.
  const Vector3 before = rope.HeadObject->Position();
  Hold(finger);
  const Vector3 moved = rope.HeadObject->Position() - before;
  // A frame covers 5 / 60, a twelfth, of the remaining gap. From about (0, 2) towards (2, 1) that
  // is roughly 0.167 in x and -0.083 in y.
  const Vector3 share = (finger - before) * (5.0f / 60.0f);
  EXPECT_NEAR(moved.x, share.x, 0.01f);
  EXPECT_NEAR(moved.y, share.y, 0.01f);
  // The head closes in without a fixed speed: if each frame leaves 11/12 of the gap, 120 frames
  // leave about 0.00003 of it, far below the 0.05 allowed.
  Hold(finger, 120);
  EXPECT_NEAR(engine::Vector3::Distance(rope.HeadObject->Position(), finger), 0.0f, 0.05f);
  EXPECT_NEAR(rope.HeadObject->Position().z, 0.0f, 1e-4f) << "the head stays in its rest plane";
}

TEST_F(HeadDrag, AColliderStopsTheDraggedHead) {
  BeginLevel();
  auto rope = Level().AddRope({});
  Level().AddBox("Wall", {1.5f, 2, 0}, {0.2f, 6, 2});
  EndLevel();
  StepFrames(20);
  Press(rope.HeadObject->Position());
  Hold({3, 2, 0}, 120);
  // The wall is centred at 1.5 and 0.2 thick, so its near face is at 1.4. The head's centre stops
  // 0.2 short of that, at 1.2, with 0.02 to spare. The lower bound shows that it did travel to the
  // wall.
  EXPECT_LT(rope.HeadObject->Position().x, 1.4f - 0.2f + 0.02f) << "stopped at the wall's face";
  EXPECT_GT(rope.HeadObject->Position().x, 1.0f);
}

TEST_F(HeadDrag, AVisualTurnsAndScalesOnCatchAndRelease) {
  BeginLevel();
  auto rope = Level().AddRope(
      {"Rope", {0, 5, 0}, {0, 2, 0}, Data::AttachPointType::Hook, 1.0f, 1.0f, 0.2f, true});
  auto stone = Level().AddLooseObject({"Stone", {0.5f, 2, 0}, {0.5f, 0.5f, 0.5f}, 1, true});
  EndLevel();
  game::HookVisual& visual = *rope.Visual;
  (void)stone;
  // The settings are reached by name through the class descriptor. Address gives an untyped
  // pointer, so each cast has to match the field's declared type.
  auto* attached = static_cast<Vector3*>(
      engine::DescriptorOf<game::HookVisual>().FindField("_attached")->Address(visual));
  auto* scaled = static_cast<bool*>(
      engine::DescriptorOf<game::HookVisual>().FindField("_scale")->Address(visual));
  auto* attachedScale = static_cast<Vector3*>(
      engine::DescriptorOf<game::HookVisual>().FindField("_attachedScale")->Address(visual));
  *attached = {0, 0, 90};
  *scaled = true;
  *attachedScale = {2, 2, 2};
  // The three settings have to be in place before this call, which starts the turn and the
  // scaling; the 40 frames, about 0.67 s, let both finish.
  visual.Attach();
  StepFrames(40);
  EXPECT_NEAR(visual.GetTransform().LocalEulerAngles().z, 90.0f, 0.5f);
  EXPECT_NEAR(visual.GetTransform().LocalScale().x, 2.0f, 1e-3f);
  visual.Detach();
  StepFrames(40);
  EXPECT_NEAR(visual.GetTransform().LocalEulerAngles().z, 0.0f, 0.5f);
  EXPECT_NEAR(visual.GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace reel_test
