/*
 * Checks the state a ragdoll controller holds: three weights kept between 0 and 1, a life state
 * and the enabled flag. Weights arrive by two routes, through setters that clamp or refuse a value
 * at once, and through descriptor fields written straight into the component, which are brought
 * into range when Awake runs. The last tests cover the type information through which fields are
 * found and components are created by name.
 */
#include "platform/anim/ragdoll_controller.h"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/anim/register_anim_types.h"
#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::RagdollController;

class RagdollTest : public testing_support::EngineTest {
 protected:
  RagdollController& Make() {
    return GetScene().CreateObject("Ragdoll").AddComponent<RagdollController>();
  }
};

TEST_F(RagdollTest, StartsAliveWithFullWeights) {
  RagdollController& r = Make();
  EXPECT_EQ(r.PinWeight(), 1.0f);
  EXPECT_EQ(r.MappingWeight(), 1.0f);
  EXPECT_EQ(r.MuscleWeight(), 1.0f);
  EXPECT_EQ(r.State(), engine::RagdollState::Alive);
  EXPECT_FALSE(r.IsDead());
}

// One row of the clamping test: the value handed to the setters and the value the getters must
// then return.
struct WeightCase {
  float Given;
  float Kept;
};

// GoogleTest finds this overload through the argument's type and uses it to show a row; without it
// a failure would print the struct as raw bytes.
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.Given << " keeps " << c.Kept; }

class RagdollWeights : public RagdollTest, public testing::WithParamInterface<WeightCase> {};

TEST_P(RagdollWeights, EachWeightIsClampedToZeroOne) {
  const WeightCase c = GetParam();
  RagdollController& r = Make();
  r.SetPinWeight(c.Given);
  r.SetMappingWeight(c.Given);
  r.SetMuscleWeight(c.Given);
  EXPECT_EQ(r.PinWeight(), c.Kept);
  EXPECT_EQ(r.MappingWeight(), c.Kept);
  EXPECT_EQ(r.MuscleWeight(), c.Kept);
}

// Infinities clamp like other values out of range. NaN has no row here, since it is refused
// instead of clamped and would never compare equal to an expected value.
INSTANTIATE_TEST_SUITE_P(
    Values, RagdollWeights,
    testing::Values(WeightCase{0.0f, 0.0f}, WeightCase{0.25f, 0.25f}, WeightCase{1.0f, 1.0f},
                    WeightCase{-0.5f, 0.0f}, WeightCase{1.7f, 1.0f},
                    WeightCase{std::numeric_limits<float>::infinity(), 1.0f},
                    WeightCase{-std::numeric_limits<float>::infinity(), 0.0f}));

TEST_F(RagdollTest, NaNWeightsAreRefusedAndTheOldValueKept) {
  RagdollController& r = Make();
  r.SetMuscleWeight(0.3f);
  // NaN fails each ordered comparison, so a clamp built from comparisons alone could let it
  // through. The setter must keep 0.3 and name the weight in its warning.
  r.SetMuscleWeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(r.MuscleWeight(), 0.3f);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "muscle"));
}

TEST_F(RagdollTest, WeightsSetIndependently) {
  RagdollController& r = Make();
  r.SetPinWeight(0.2f);
  r.SetMappingWeight(0.8f);
  r.SetMuscleWeight(0.0f);
  EXPECT_EQ(r.PinWeight(), 0.2f);
  EXPECT_EQ(r.MappingWeight(), 0.8f);
  EXPECT_EQ(r.MuscleWeight(), 0.0f);
}

TEST_F(RagdollTest, StateAndEnabledAreKept) {
  RagdollController& r = Make();
  r.SetState(engine::RagdollState::Dead);
  EXPECT_TRUE(r.IsDead());
  r.SetState(engine::RagdollState::Frozen);
  EXPECT_EQ(r.State(), engine::RagdollState::Frozen);
  r.SetEnabled(false);
  r.GetSceneObject().SetActive(false);
  EXPECT_FALSE(r.Enabled());
  EXPECT_FALSE(r.GetSceneObject().ActiveSelf());
  r.SetPinWeight(0.5f);  // writes still land while switched off
  EXPECT_EQ(r.PinWeight(), 0.5f);
}

TEST_F(RagdollTest, EditorValuesOutOfRangeAreBroughtIntoRangeAtAwake) {
  engine::SceneObject& o = GetScene().CreateObject("Ragdoll");
  o.SetActive(false);  // Awake waits for the first activation
  RagdollController& r = o.AddComponent<RagdollController>();
  // Writing through the field's address bypasses the setters, so nothing is clamped until Awake: 3
  // becomes 1 and -1 becomes 0. The NaN has overwritten the old value, so the weight falls back to
  // 1.
  const engine::TypeDescriptor& d = engine::DescriptorOf<RagdollController>();
  *static_cast<float*>(d.FindField("_pinWeight")->Address(r)) = 3.0f;
  *static_cast<float*>(d.FindField("_mappingWeight")->Address(r)) = -1.0f;
  *static_cast<float*>(d.FindField("_muscleWeight")->Address(r)) =
      std::numeric_limits<float>::quiet_NaN();
  o.SetActive(true);
  EXPECT_EQ(r.PinWeight(), 1.0f);
  EXPECT_EQ(r.MappingWeight(), 0.0f);
  EXPECT_EQ(r.MuscleWeight(), 1.0f);
}

TEST_F(RagdollTest, DescriptorNamesTheStates) {
  const engine::FieldInfo* state = engine::DescriptorOf<RagdollController>().FindField("_state");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->Kind, engine::FieldKind::Enum);
  EXPECT_EQ(state->EnumValues.size(), 3u);
}

TEST_F(RagdollTest, RegistrationMakesBothComponentsCreatableByName) {
  engine::RegisterAnimTypes();
  for (const char* name : {"Animator", "RagdollController"}) {
    const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::Global().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_TRUE(entry->AddTo) << name;
    engine::Component* c = entry->AddTo(GetScene().CreateObject(name));
    // The object was created just for this call, so a count of one shows that the entry added its
    // component and nothing beside it.
    EXPECT_EQ(c->GetSceneObject().Components().size(), 1u) << name;
  }
}

}  // namespace
