/*
 * Checks that models made of primitive parts take the right pose. The first tests ask the model
 * library for the parts of a given pose and look at their centres and colours. The later ones
 * build a scene in which animators and a ragdoll supply the pose, then read the renderer's
 * animation phase or compare the drawn items with the parts the library gives for the expected
 * pose. That comparison ties the two routes together.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/render/model_library.h"
#include "render_fixture.h"

namespace {

using engine::ModelPart;
using engine::ModelPose;
using engine::PrimitiveShape;
using engine::Vector3;

// The library appends to the vector, so every call starts with an empty one and returns the parts
// of a single model.
std::vector<ModelPart> Parts(PrimitiveShape model, ModelPose pose) {
  std::vector<ModelPart> out;
  engine::AppendModelParts(model, pose, out);
  return out;
}

// Column 3 of the local matrix is its translation, which is the part's centre in the space of the
// model.
Vector3 Centre(const ModelPart& p) { return p.Local.GetColumn3(3); }

// Picks out the patient's eyes by colour, as parts carry no name: a fixed colour with hardly any
// red or green. Another dark part on the patient would be counted as an eye and break the tests
// below.
bool IsDark(const ModelPart& p) {
  return !p.UseMaterialColor && p.PartColor.r < 0.1f && p.PartColor.g < 0.1f;
}

// Gives -1e9 for an empty list, which is below any height it is compared with.
float HighestCentre(const std::vector<ModelPart>& parts) {
  float y = -1e9f;
  for (const auto& p : parts) {
    y = std::max(y, Centre(p).y);
  }
  return y;
}

TEST(ModelLibrary, APrimitiveIsItsOwnSinglePart) {
  auto parts = Parts(PrimitiveShape::Capsule, {});
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].Shape, PrimitiveShape::Capsule);
  EXPECT_TRUE(parts[0].UseMaterialColor);
}

TEST(ModelLibrary, ALivingPatientLooksAtTheCameraWithTheHeadUp) {
  auto parts = Parts(PrimitiveShape::Patient, {});
  std::vector<Vector3> eyes;
  for (const auto& p : parts) {
    if (IsDark(p)) {
      eyes.push_back(Centre(p));
    }
  }
  // Also guards the loop below, which would check nothing if no eye had been recognised.
  ASSERT_EQ(eyes.size(), 2u);
  for (Vector3 e : eyes) {
    EXPECT_GT(e.y, 0.2f);   // above the surface
    EXPECT_LT(e.z, -0.1f);  // on the side towards the camera
  }
}

TEST(ModelLibrary, ADeadPatientFloatsFaceDown) {
  ModelPose dead;
  dead.Dead = true;
  auto parts = Parts(PrimitiveShape::Patient, dead);
  float lowestEye = 1e9f, highest = -1e9f, lowest = 1e9f;
  for (const auto& p : parts) {
    Vector3 c = Centre(p);
    highest = std::max(highest, c.y);
    lowest = std::min(lowest, c.y);
    if (IsDark(p)) {
      lowestEye = std::min(lowestEye, c.y);
    }
  }
  // If no part counted as an eye, the start value of 1e9 would still be here and the check would
  // fail rather than pass unnoticed.
  EXPECT_LT(lowestEye, -0.05f);         // the face is in the water, looking down
  EXPECT_LT(highest - lowest, 0.5f);    // lying flat, not standing a metre and a half tall
  EXPECT_LT(std::fabs(highest), 0.4f);  // at the surface
}

TEST(ModelLibrary, MuscleWeightRaisesThePatientsArms) {
  struct Case {
    float Weight;
    bool ArmsAboveHead;
  };
  for (Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
    ModelPose pose;
    pose.MuscleWeight = c.Weight;
    float headTop = 0.4f;
    // Compares two truth values, so the limp case also has to prove that no part is centred above
    // 0.4.
    EXPECT_EQ(HighestCentre(Parts(PrimitiveShape::Patient, pose)) > headTop, c.ArmsAboveHead)
        << "weight " << c.Weight;
  }
}

TEST(ModelLibrary, TheSharksTailFollowsThePhase) {
  ModelPose a, b;
  b.Phase = engine::kPi / 2;
  auto pa = Parts(PrimitiveShape::Shark, a);
  auto pb = Parts(PrimitiveShape::Shark, b);
  // The parts are compared by index, so both poses must give the same number of parts in the same
  // order.
  ASSERT_EQ(pa.size(), pb.size());
  float moved = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    // Keeps the largest shift of any part, so the test need not know which parts form the tail.
    moved = std::max(moved, Vector3::Distance(Centre(pa[i]), Centre(pb[i])));
  }
  EXPECT_GT(moved, 0.05f);
}

class ModelPoseFromScene : public render_test::RenderTest {};

TEST_F(ModelPoseFromScene, AnimatorSpeedDrivesTheSwimCycle) {
  auto& slow = AddShape("Slow", PrimitiveShape::Shark, {0, 0, 0});
  slow.AddComponent<engine::Animator>().Speed = 1.0f;
  auto& fast = AddShape("Fast", PrimitiveShape::Shark, {0, 0, 0});
  fast.AddComponent<engine::Animator>().Speed = 3.0f;
  auto& none = AddShape("None", PrimitiveShape::Shark, {0, 0, 0});
  auto& still = AddShape("Still", PrimitiveShape::Shark, {0, 0, 0});
  still.AddComponent<engine::Animator>().Speed = 0.0f;
  // Moves the animation on by 0.1. The phase is stored on each renderer, where the checks below
  // read it.
  Build(0.1f);
  const float base = slow.GetComponent<engine::MeshRenderer>()->AnimationPhase;
  EXPECT_GT(base, 0.0f);
  // The phase grows in proportion to the speed. A shark without an animator moves as if its speed
  // were 1, while a speed of 0 holds the phase at exactly 0.
  EXPECT_NEAR(fast.GetComponent<engine::MeshRenderer>()->AnimationPhase, 3 * base, 1e-5f);
  EXPECT_NEAR(none.GetComponent<engine::MeshRenderer>()->AnimationPhase, base, 1e-6f);
  EXPECT_EQ(still.GetComponent<engine::MeshRenderer>()->AnimationPhase, 0.0f);
}

TEST_F(ModelPoseFromScene, TheAnimatorOfAParentCounts) {
  auto& body = GetScene().CreateObject("Patient");
  // The animator sits on the parent and the renderer on the child. The reference has no animator
  // and so runs at speed 1, which makes the expected ratio 2.
  body.AddComponent<engine::Animator>().Speed = 2.0f;
  auto& model = body.CreateChild("Model");
  model.AddComponent<engine::MeshRenderer>().Shape = PrimitiveShape::Patient;
  auto& reference = AddShape("Reference", PrimitiveShape::Patient, {0, 0, 0});
  Build(0.1f);
  EXPECT_NEAR(model.GetComponent<engine::MeshRenderer>()->AnimationPhase,
              2 * reference.GetComponent<engine::MeshRenderer>()->AnimationPhase, 1e-5f);
}

TEST_F(ModelPoseFromScene, TheRagdollNextToTheModelDecidesDeadAndMuscles) {
  // The patient's layout: the body carries the model, the ragdoll sits on a sibling that the
  // rescue deactivates.
  auto& patient = GetScene().CreateObject("Pacient");
  auto& body = patient.CreateChild("Body");
  body.AddComponent<engine::MeshRenderer>().Shape = PrimitiveShape::Patient;
  auto& ragdollObject = patient.CreateChild("Ragdoll");
  auto& ragdoll = ragdollObject.AddComponent<engine::RagdollController>();

  // Builds the list and compares each item's position with the library's part at the same index.
  // No object here is moved, so world positions equal the local centres. A failing ASSERT leaves
  // only this lambda, and the later stages still run; the trace tells which stage failed.
  auto expectPose = [&](ModelPose pose, const char* what) {
    SCOPED_TRACE(what);
    Build();
    std::vector<ModelPart> parts = Parts(PrimitiveShape::Patient, pose);
    ASSERT_EQ(List.Opaque.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      render_test::ExpectNear(List.Opaque[i].World.GetColumn3(3), Centre(parts[i]), 1e-4f);
    }
  };
  ragdoll.SetMuscleWeight(0.0f);
  expectPose({false, 0.0f, 0.0f}, "limp");
  ragdoll.SetMuscleWeight(1.0f);
  expectPose({false, 1.0f, 0.0f}, "muscles on");
  // Death does not reset the muscles: the expected pose keeps the weight of 1 set before.
  ragdoll.SetState(engine::RagdollState::Dead);
  expectPose({true, 1.0f, 0.0f}, "dead");
  ragdollObject.SetActive(false);
  // The state must still be read from an inactive object. A search that skips inactive objects
  // would bring the patient back to the living pose.
  expectPose({true, 1.0f, 0.0f}, "dead, ragdoll object inactive");
}

}  // namespace
