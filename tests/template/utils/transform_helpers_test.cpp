/*
 * Checks helpers that move, turn, scale and relayer scene objects, measure a camera's view and
 * read the pointer. Most tests build a small parent and child tree with the parent away from the
 * origin, so that a mix-up of world and local space changes the numbers. The input test has to
 * step a frame before it reads anything.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "template/utils/camera_extensions.h"
#include "template/utils/extension_methods.h"
#include "template/utils/input_extension_methods.h"
#include "template/utils/input_normalized.h"
#include "template/utils/look_at_my_target.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace X = framework::ExtensionMethods;
using engine::Vector3;

// Compares axis by axis with a small tolerance, since positions worked out through parents and
// rotations carry rounding errors.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformHelpers : public testing_support::EngineTest {};

TEST_F(TransformHelpers, ResetChildPositionsMovesChildrenToTheWorldOrigin) {
  engine::SceneObject& parent = GetScene().CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  engine::SceneObject& child = parent.CreateChild("Child");
  child.SetLocalPosition({1, 1, 1});
  engine::SceneObject& grandchild = child.CreateChild("Grandchild");
  grandchild.SetLocalPosition({0, 5, 0});

  X::ResetChildPositions(parent, false);
  ExpectNear(child.Position(), Vector3::Zero());
  // The child sits at the world origin, so its local position is the parent's offset reversed.
  ExpectNear(child.LocalPosition(), {-10, 0, 0});
  // Not recursive: the grandchild only moved with its parent.
  ExpectNear(grandchild.Position(), {0, 5, 0});
  ExpectNear(parent.Position(), {10, 0, 0});

  X::ResetChildPositions(parent, true);
  ExpectNear(grandchild.Position(), Vector3::Zero());
}

TEST_F(TransformHelpers, SetChildLayersLeavesTheTransformItself) {
  engine::SceneObject& parent = GetScene().CreateObject("Parent");
  engine::SceneObject& child = parent.CreateChild("Child");
  engine::SceneObject& grandchild = child.CreateChild("Grandchild");
  // Without recursion only the direct child changes; the second call, with true, reaches the
  // grandchild too.
  X::SetChildLayers(parent, "Hook", false);
  EXPECT_EQ(parent.Layer(), 0);
  EXPECT_EQ(child.Layer(), engine::Layers::Hook);
  EXPECT_EQ(grandchild.Layer(), 0);
  X::SetChildLayers(parent, "Root", true);
  EXPECT_EQ(grandchild.Layer(), engine::Layers::Root);
}

// The steps build on one another, so their order matters. With the parent at y = 10, a world y of
// 3 is a local y of -7, which the local x setter must leave alone.
TEST_F(TransformHelpers, ComponentSettersAndResets) {
  engine::SceneObject& parent = GetScene().CreateObject("Parent");
  parent.SetPosition({0, 10, 0});
  engine::SceneObject& t = parent.CreateChild("T");
  X::SetPositionY(t, 3);
  ExpectNear(t.Position(), {0, 3, 0});
  X::SetLocalPositionX(t, 2);
  ExpectNear(t.LocalPosition(), {2, -7, 0});
  X::AddZ(t, 1);
  ExpectNear(t.Position(), {2, 3, 1});
  X::SetScaleY(t, 4);
  ExpectNear(t.LocalScale(), {1, 4, 1});
  X::SetEulerAnglesY(t, 90);
  EXPECT_NEAR(t.EulerAngles().y, 90, 1e-3f);
  // Reset returns the same object so calls can be chained, and it goes to the world origin rather
  // than to the parent's position.
  EXPECT_EQ(&X::Reset(t), &t);
  ExpectNear(t.Position(), Vector3::Zero());
  ExpectNear(t.LocalScale(), Vector3::One());
  EXPECT_NEAR(engine::Quaternion::Angle(t.Rotation(), engine::Quaternion::Identity()), 0, 1e-3f);
}

// From a point to itself the direction has no length and comes out as NaN, so callers must rule
// out equal points first.
TEST_F(TransformHelpers, GetDirectionToIsUnguarded) {
  engine::SceneObject& a = GetScene().CreateObject("A");
  ExpectNear(X::GetDirectionTo(a, Vector3{0, 0, 5}), {0, 0, 1});
  EXPECT_TRUE(std::isnan(X::GetDirectionTo(a, Vector3::Zero()).x));
}

// The target lies 90 degrees from the initial forward axis, so a fraction of 0.5 stops at 45. The
// second call starts from there and covers all of the rest.
TEST_F(TransformHelpers, LookAtThisTurnsPartOfTheWay) {
  engine::SceneObject& shark = GetScene().CreateObject("Shark");
  framework::LookAtMyTarget::LookAtThis(shark, {10, 0, 0}, 0.5f);
  EXPECT_NEAR(shark.EulerAngles().y, 45, 1e-2f);
  framework::LookAtMyTarget::LookAtThis(shark, {10, 0, 0}, 1.0f);
  ExpectNear(shark.Forward(), {1, 0, 0});
}

// The orthographic size is half the height: 5 gives a height of 10 and a width of 10 * 1080 / 1920
// = 5.625. The box is flat and centred on the camera, including its z.
TEST_F(TransformHelpers, OrthographicBoundsFollowTheScreenAspect) {
  engine::SceneObject& cam = GetScene().CreateObject("Camera");
  cam.SetPosition({1, 2, -10});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.OrthographicSize = 5;
  engine::Bounds b = framework::CameraExtensions::OrthographicBounds(camera);
  ExpectNear(b.Center, {1, 2, -10});
  ExpectNear(b.Size(), {10.0f * 1080.0f / 1920.0f, 10, 0});
}

TEST_F(TransformHelpers, PointerHelpers) {
  GetEngine().GetInput().QueuePointerDown({540, 480});
  // The queued press is taken in when the frame runs. On a 1080x1920 screen, 540 and 480 then
  // become 0.5 and 0.25.
  StepFrames(1);
  engine::Vector2 n = framework::InputNormalized::GetMousePos();
  EXPECT_FLOAT_EQ(n.x, 0.5f);
  EXPECT_FLOAT_EQ(n.y, 0.25f);
  // The argument is the drag's start and the pointer its end, with each axis reduced to its sign.
  // From (100, 900) to (540, 480) the change is (440, -420), hence (1, -1); an axis without
  // movement gives 0.
  EXPECT_EQ(framework::InputExtensionMethods::GetDragDirection({600, 480}),
            (engine::Vector2{-1, 0}));
  EXPECT_EQ(framework::InputExtensionMethods::GetDragDirection({100, 900}),
            (engine::Vector2{1, -1}));
}

}  // namespace
