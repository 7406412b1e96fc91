// Particle ropes reach the draw list by themselves: one smooth line per piece, looking like the
// renderer on the rope's object (or hemp without one).
#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/rope_look.h"
#include "platform/rope/rope.h"
#include "render_fixture.h"

namespace {

using engine::Vector3;
using render_test::ExpectNear;

constexpr int kDefaultSmoothing = 3;

// Each gap between neighbouring particles is split into as many steps as the smoothing, and one
// last point closes the line: 11 particles at smoothing 3 give 10 * 3 + 1 = 31. One particle gives
// 1 at any smoothing. The count must not be 0, because the unsigned subtraction would wrap.
std::uint32_t SmoothedCount(std::size_t particles, int smoothing) {
  return static_cast<std::uint32_t>((particles - 1) * static_cast<std::size_t>(smoothing) + 1);
}

class RopeLines : public render_test::RenderTest {
 protected:
  // A rope pinned at both ends, from (0, 3, 0) to (3, 3, 0), built at once.
  engine::Rope& MakeRope() {
    engine::SceneObject& holder = GetScene().CreateObject("Rope");
    engine::SceneObject& root = holder.CreateChild("Root");
    root.SetPosition({0, 3, 0});
    engine::SceneObject& head = holder.CreateChild("Head");
    head.SetPosition({3, 3, 0});
    engine::Rope& rope = holder.AddComponent<engine::Rope>();
    // The two ends give the rope its path, so both are set before Build.
    rope.Root = &root;
    rope.Head = &head;
    // An EXPECT, because a failing ASSERT returns without a value and does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(rope.Build());
    return rope;
  }

  // Every line with its piece: the right number of smoothed points, through the piece's ends.
  void ExpectLinesFollowPieces(const engine::Rope& rope, int smoothing) {
    // The counts must agree before the loop, which uses one index for both pieces and lines.
    ASSERT_EQ(List.Lines.size(), rope.PieceCount());
    for (std::size_t piece = 0; piece < rope.PieceCount(); ++piece) {
      SCOPED_TRACE(piece);
      const auto particles = rope.PiecePositions(piece);
      const engine::LineItem& line = List.Lines[piece];
      ASSERT_FALSE(particles.empty());
      EXPECT_EQ(line.Count, SmoothedCount(particles.size(), smoothing));
      // A line is a slice of the shared LinePoints array, so its range is checked before its two
      // ends are read.
      ASSERT_LE(line.First + line.Count, List.LinePoints.size());
      ExpectNear(List.LinePoints[line.First], particles.front());
      ExpectNear(List.LinePoints[line.First + line.Count - 1], particles.back());
      EXPECT_EQ(line.SourceId, rope.GetSceneObject().InstanceId());
    }
  }
};

TEST_F(RopeLines, ABuiltRopeDrawsOneHempLineThroughItsParticles) {
  engine::Rope& rope = MakeRope();
  Build();
  ExpectLinesFollowPieces(rope, kDefaultSmoothing);
  ASSERT_EQ(List.Lines.size(), 1u);
  EXPECT_EQ(List.Lines[0].LineColor, engine::kHempColor);
  EXPECT_FLOAT_EQ(List.Lines[0].Radius, rope.ParticleRadius);
  EXPECT_GT(rope.PiecePositions(0).size(), 10u);  // really the particles, not the two ends
}

TEST_F(RopeLines, ATornRopeDrawsBothPieces) {
  engine::Rope& rope = MakeRope();
  rope.Tearable = true;
  rope.TearResistanceMultiplier = 1000;
  rope.Head->SetPosition({5.4f, 3, 0});  // 1.8 rest lengths from the root
  // Five frames of 0.02 s, 0.1 s in all, in which the stretched rope must tear. The draw list is
  // built only afterwards, so that it shows both pieces.
  StepFrames(5, 0.02f);
  ASSERT_EQ(rope.PieceCount(), 2u);
  Build();
  ExpectLinesFollowPieces(rope, kDefaultSmoothing);
  // Pinned ends tear next to the head: its piece is a single particle, drawn as a knot.
  EXPECT_EQ(rope.PiecePositions(1).size(), 1u);
  EXPECT_EQ(List.Lines[1].Count, 1u);
}

TEST_F(RopeLines, TheLineFollowsTheParticlesFrameByFrame) {
  engine::Rope& rope = MakeRope();
  rope.Head = nullptr;  // a free end falls
  StepFrames(10, 0.02f);
  Build();
  ExpectLinesFollowPieces(rope, kDefaultSmoothing);
  ASSERT_EQ(List.Lines.size(), 1u);
  // The last point is the free end, which started at y = 3.
  EXPECT_LT(List.LinePoints[List.Lines[0].First + List.Lines[0].Count - 1].y, 3.0f);
}

// Which renderer sits beside the rope and whether it is enabled. A disabled one is not the same as
// none: it hides the rope, while without a renderer the rope is drawn as hemp.
enum class Look { None, Line, DisabledLine, Mesh, DisabledMesh };

// With Lines at 0 the test returns before it reads the color, radius and smoothing, so those
// fields then carry no expectation.
struct LookCase {
  const char* Name;
  Look Kind;
  std::size_t Lines;
  engine::Color LineColor;
  float Radius;  // < 0: the particle radius
  int Smoothing;
};

class RopeLooks : public RopeLines, public ::testing::WithParamInterface<LookCase> {};

TEST_P(RopeLooks, ARendererOnTheRopeLendsItsLookAndIsNotDrawnItself) {
  const LookCase c = GetParam();
  engine::Rope& rope = MakeRope();
  engine::SceneObject& o = rope.GetSceneObject();
  const engine::Color red{1, 0, 0, 1};
  if (c.Kind == Look::Line || c.Kind == Look::DisabledLine) {
    auto& line = o.AddComponent<engine::LineRenderer>();
    // The radius is half the width, so 0.2 here becomes the 0.1 of the enabled case.
    line.Width = 0.2f;
    line.Smoothing = 1;
    line.Material.BaseColor = red;
    line.Positions = {{0, 0, 0}, {1, 1, 1}};  // would be a second line if drawn on its own
    // Differs from Positions as well, so neither set of points may show up: the line's ends are
    // compared with the rope's particles.
    line.PointSource = [](std::vector<Vector3>& out) { out = {{0, 0, 0}, {2, 2, 2}}; };
    line.SetEnabled(c.Kind == Look::Line);
  } else if (c.Kind == Look::Mesh || c.Kind == Look::DisabledMesh) {
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.Material.BaseColor = red;
    mesh.SetEnabled(c.Kind == Look::Mesh);
  }
  Build();
  EXPECT_TRUE(List.Opaque.empty());  // a lending mesh renderer draws no box at the rope's origin
  ASSERT_EQ(List.Lines.size(), c.Lines);
  if (c.Lines == 0) {
    return;
  }
  ExpectLinesFollowPieces(rope, c.Smoothing);
  EXPECT_EQ(List.Lines[0].LineColor, c.LineColor);
  // A mesh renderer has no width to lend, so its case expects the particle radius.
  EXPECT_FLOAT_EQ(List.Lines[0].Radius, c.Radius < 0 ? rope.ParticleRadius : c.Radius);
}

// A line renderer lends color, width and smoothing; a mesh renderer lends its color and leaves the
// default smoothing of 3. The names become parts of test names, so they must be unique and use
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RopeLooks,
    ::testing::Values(LookCase{"Hemp", Look::None, 1, engine::kHempColor, -1, kDefaultSmoothing},
                      LookCase{"LineRenderer", Look::Line, 1, {1, 0, 0, 1}, 0.1f, 1},
                      LookCase{"DisabledLineRendererHides", Look::DisabledLine, 0, {}, 0, 1},
                      LookCase{"MeshRenderer", Look::Mesh, 1, {1, 0, 0, 1}, -1, kDefaultSmoothing},
                      LookCase{"DisabledMeshRendererHides", Look::DisabledMesh, 0, {}, 0, 1}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(RopeLines, ADisabledUnbuiltOrInactiveRopeDrawsNothing) {
  struct Case {
    const char* Name;
    // A plain function pointer, so the lambdas below must not capture anything.
    void (*Spoil)(engine::Rope&);
  };
  for (const Case& c :
       {Case{"disabled", [](engine::Rope& r) { r.SetEnabled(false); }},
        Case{"inactive", [](engine::Rope& r) { r.GetSceneObject().SetActive(false); }}}) {
    SCOPED_TRACE(c.Name);
    // Each case starts in a new scene, so that no rope of an earlier case can add a line.
    GetEngine().NewScene("Ropes");
    c.Spoil(MakeRope());
    Build();
    EXPECT_TRUE(List.Lines.empty());
  }
  GetEngine().NewScene("Unbuilt");
  GetScene().CreateObject("Rope").AddComponent<engine::Rope>();  // no root: no path to build
  Build();
  EXPECT_TRUE(List.Lines.empty());
}

TEST_F(RopeLines, ALineRendererBesideADisabledRopeDrawsItsOwnPoints) {
  engine::Rope& rope = MakeRope();
  auto& line = rope.GetSceneObject().AddComponent<engine::LineRenderer>();
  line.Smoothing = 1;
  line.Positions = {{0, 0, 0}, {1, 1, 1}};
  // A disabled rope no longer takes over the line renderer beside it. The renderer's own 2
  // positions at smoothing 1 then give 1 * 1 + 1 = 2 points.
  rope.SetEnabled(false);
  Build();
  ASSERT_EQ(List.Lines.size(), 1u);
  EXPECT_EQ(List.Lines[0].Count, 2u);
}

TEST_F(RopeLines, AHugeSmoothingFromDataIsCapped) {
  engine::Rope& rope = MakeRope();
  auto& line = rope.GetSceneObject().AddComponent<engine::LineRenderer>();
  // Without a cap, even 10 gaps would ask for more than ten billion points.
  line.Smoothing = 1 << 30;
  Build();
  ASSERT_EQ(List.Lines.size(), 1u);
  // The cap is 16 steps per gap, so 11 particles would give 10 * 16 + 1 = 161 points.
  EXPECT_EQ(List.Lines[0].Count, SmoothedCount(rope.PiecePositions(0).size(), 16));
}

}  // namespace
