/*
 * Checks what an animator component remembers of the requests made to it: triggers, named
 * parameters, speed and the enabled flag. Each test puts a fresh component on a new object in the
 * fixture's scene, drives it through its setters and reads the result back, with no frame stepped
 * in between. A trigger leaves two traces, a pending flag that can be reset or consumed and a
 * history that keeps the order of the calls, and several tests compare the two.
 */
#include "platform/anim/animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class AnimatorTest : public testing_support::EngineTest {
 protected:
  engine::Animator& Make() {
    return GetScene().CreateObject("Body").AddComponent<engine::Animator>();
  }
};

TEST_F(AnimatorTest, TriggersAreRecordedInOrderRepeatsIncluded) {
  engine::Animator& a = Make();
  a.SetTrigger("Fly");
  a.SetTrigger("Victory");
  a.SetTrigger("Fly");
  EXPECT_EQ(a.TriggerHistory(), (Strings{"Fly", "Victory", "Fly"}));
  EXPECT_TRUE(a.IsTriggerSet("Fly"));
  EXPECT_TRUE(a.IsTriggerSet("Victory"));
  EXPECT_FALSE(a.IsTriggerSet("Swim"));
}

TEST_F(AnimatorTest, ResetAndConsumeClearThePendingTriggerButNotTheHistory) {
  engine::Animator& a = Make();
  a.SetTrigger("Fly");
  a.SetTrigger("Victory");
  a.ResetTrigger("Fly");
  // Resetting a name that was never set must pass quietly; the history check below shows that it
  // leaves no entry either.
  a.ResetTrigger("Never");
  EXPECT_FALSE(a.IsTriggerSet("Fly"));
  EXPECT_TRUE(a.ConsumeTrigger("Victory"));
  // Consuming tests and clears in one call, so the second try finds nothing pending. Fly gives
  // false as well, because its reset has already lowered the flag.
  EXPECT_FALSE(a.ConsumeTrigger("Victory"));
  EXPECT_FALSE(a.ConsumeTrigger("Fly"));
  EXPECT_EQ(a.TriggerHistory(), (Strings{"Fly", "Victory"}));
  a.ClearTriggerHistory();
  EXPECT_TRUE(a.TriggerHistory().empty());
}

TEST_F(AnimatorTest, DeclaredTriggersRefuseUnknownNamesWithAWarning) {
  engine::Animator& a = Make();
  // A non-empty list switches on the name check. The other tests leave it empty, and there
  // undeclared names are accepted.
  a.Triggers = {"Fly", "Victory"};
  a.SetTrigger("Fly");
  a.SetTrigger("Fyl");
  EXPECT_EQ(a.TriggerHistory(), Strings{"Fly"});
  EXPECT_FALSE(a.IsTriggerSet("Fyl"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "\"Fyl\""));
}

TEST_F(AnimatorTest, HistoryKeepsTheNewestEntriesWithinItsLimit) {
  engine::Animator& a = Make();
  // Five triggers over the limit push out T0 to T4, which leaves T5 as the oldest entry and limit
  // + 4 as the newest number.
  for (std::size_t i = 0; i < engine::Animator::kTriggerHistoryLimit + 5; ++i) {
    a.SetTrigger("T" + std::to_string(i));
  }
  ASSERT_EQ(a.TriggerHistory().size(), engine::Animator::kTriggerHistoryLimit);
  EXPECT_EQ(a.TriggerHistory().front(), "T5");
  EXPECT_EQ(a.TriggerHistory().back(),
            "T" + std::to_string(engine::Animator::kTriggerHistoryLimit + 4));
}

TEST_F(AnimatorTest, ParametersDefaultAndKeepTheLastValue) {
  engine::Animator& a = Make();
  EXPECT_EQ(a.GetFloat("Click"), 0.0f);
  EXPECT_FALSE(a.GetBool("Swim"));
  EXPECT_EQ(a.GetInteger("Pose"), 0);
  a.SetFloat("Click", 0.4f);
  a.SetFloat("Click", 1.0f);
  a.SetBool("Swim", true);
  a.SetInteger("Pose", -3);
  EXPECT_EQ(a.GetFloat("Click"), 1.0f);
  EXPECT_TRUE(a.GetBool("Swim"));
  EXPECT_EQ(a.GetInteger("Pose"), -3);
  // Kinds are separate: a float named like a bool does not leak into it.
  EXPECT_EQ(a.GetFloat("Swim"), 0.0f);
}

TEST_F(AnimatorTest, SpeedAndEnabledAreKeptAndValuesSurviveDisabling) {
  engine::Animator& a = Make();
  EXPECT_EQ(a.Speed, 1.0f);
  EXPECT_TRUE(a.Enabled());
  a.Speed = 1.5f;
  a.SetEnabled(false);
  a.SetTrigger("Fly");
  a.SetFloat("Click", 1.0f);
  EXPECT_FALSE(a.Enabled());
  EXPECT_EQ(a.Speed, 1.5f);
  EXPECT_EQ(a.TriggerHistory(), Strings{"Fly"});
  EXPECT_EQ(a.GetFloat("Click"), 1.0f);
}

TEST_F(AnimatorTest, DescriptorOffersSpeedTriggersAndTheTriggerOperation) {
  const engine::TypeDescriptor& d = engine::DescriptorOf<engine::Animator>();
  ASSERT_NE(d.FindField("Speed"), nullptr);
  EXPECT_EQ(d.FindField("Speed")->Kind, engine::FieldKind::Float);
  ASSERT_NE(d.FindField("Triggers"), nullptr);
  EXPECT_TRUE(d.FindField("Triggers")->IsArray);
  const engine::OperationInfo* op = d.FindOperation("SetTrigger");
  ASSERT_NE(op, nullptr);
  engine::Animator& a = Make();
  // Invokes by descriptor, with the argument wrapped as an event would pass it; the call must
  // reach the same history as a direct SetTrigger.
  op->Invoke(a, engine::EventArgument{std::string("Victory")});
  EXPECT_EQ(a.TriggerHistory(), Strings{"Victory"});
}

}  // namespace
