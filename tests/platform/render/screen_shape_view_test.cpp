// The camera on screens of any shape: what the view is framed for (9:16) stays in view, the
// extra shape shows more above and below (taller) or at the sides (wider), and the renderer's
// projection puts every point where the camera's own mapping (input, UI anchors) says it is.
#include <string>
#include <utility>

#include "render_fixture.h"

namespace {

using engine::Vector3;

class ScreenShapeView : public render_test::RenderTest {
 protected:
  void SetScreen(int width, int height) {
    GetEngine().GetScreen().Width = width;
    GetEngine().GetScreen().Height = height;
  }
  // The world point on the play plane (z = 0) under a viewport point (0..1 across the screen).
  Vector3 OnPlane(float vx, float vy) {
    const engine::Screen& s = GetEngine().GetScreen();
    engine::Ray ray = Camera->ScreenPointToRay({vx * s.Width, vy * s.Height, 0});
    const float t = -ray.Origin.z / ray.Direction.z;
    return ray.GetPoint(t);
  }
};

TEST_F(ScreenShapeView, WhatIsFramedForTheReferenceShapeStaysInViewOnEveryShape) {
  for (bool orthographic : {false, true}) {
    Camera->Orthographic = orthographic;
    SetScreen(1080, 1920);
    const Vector3 left = OnPlane(0, 0.5f), right = OnPlane(1, 0.5f);
    const Vector3 bottom = OnPlane(0.5f, 0), top = OnPlane(0.5f, 1);
    struct Case {
      const char* Name;
      int Width, Height;
      bool KeepsWidth, KeepsHeight;
    };
    const Case cases[] = {
        {"9:16, the reference", 1080, 1920, true, true}, {"9:21 phone", 1080, 2520, true, false},
        {"390x844 phone", 1080, 2337, true, false},      {"3:4 tablet", 1440, 1920, false, true},
        {"16:9 window", 3413, 1920, false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (orthographic ? ", orthographic" : ", perspective"));
      SetScreen(c.Width, c.Height);
      // The reference's edges are inside the view (viewport 0..1), or on its edge.
      for (Vector3 edge : {left, right, bottom, top}) {
        const Vector3 v = Camera->WorldToViewportPoint(edge);
        EXPECT_GE(v.x, -1e-4f);
        EXPECT_LE(v.x, 1 + 1e-4f);
        EXPECT_GE(v.y, -1e-4f);
        EXPECT_LE(v.y, 1 + 1e-4f);
      }
      // The side that matches the reference shows the same; the other shows more.
      const float width = OnPlane(1, 0.5f).x - OnPlane(0, 0.5f).x;
      const float height = OnPlane(0.5f, 1).y - OnPlane(0.5f, 0).y;
      if (c.KeepsWidth) {
        EXPECT_NEAR(width, right.x - left.x, 1e-3f);
      } else {
        EXPECT_GT(width, right.x - left.x + 0.1f);
      }
      if (c.KeepsHeight) {
        EXPECT_NEAR(height, top.y - bottom.y, 1e-3f);
      } else {
        EXPECT_GT(height, top.y - bottom.y + 0.1f);
      }
    }
  }
}

TEST_F(ScreenShapeView, WithoutAFramedShapeTheViewKeepsItsHeightAsSet) {
  Camera->FramedAspect = 0;
  SetScreen(1080, 1920);
  const float height = OnPlane(0.5f, 1).y - OnPlane(0.5f, 0).y;
  SetScreen(1080, 2520);
  EXPECT_NEAR(OnPlane(0.5f, 1).y - OnPlane(0.5f, 0).y, height, 1e-3f);
  EXPECT_FLOAT_EQ(Camera->FieldOfViewAt(1080.0f / 2520.0f), Camera->FieldOfView);
}

TEST_F(ScreenShapeView, TheDrawnProjectionMatchesTheCamerasMappingOnEveryShape) {
  const Vector3 points[] = {{0, 0, 0}, {3.5f, -2, 0}, {-4, 5.5f, 1}};
  for (bool orthographic : {false, true}) {
    Camera->Orthographic = orthographic;
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2520}, {1440, 1920}, {3413, 1920}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      SetScreen(w, h);
      engine::DrawListOptions options;
      options.Aspect = static_cast<float>(w) / static_cast<float>(h);
      GetEngine().Step(0);
      engine::DrawListBuilder builder;
      engine::DrawList list;
      builder.Build(GetScene(), options, list);
      ASSERT_TRUE(list.View.HasCamera);
      for (Vector3 p : points) {
        const Vector3 ndc = list.View.ViewProjection.MultiplyPoint(p);
        const Vector3 v = Camera->WorldToViewportPoint(p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
      }
    }
  }
}

}  // namespace
