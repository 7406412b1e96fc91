// The coin balance and the HUD texts, the counter and the progress bar of the HUD kit.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "finish_fixture.h"
#include "platform/ui/rect_transform.h"
#include "template/ui/counter_animation_with_step.h"
#include "template/ui/money_system.h"
#include "template/ui/ui_progress_view_bar.h"

namespace ui_flow_test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class MoneyTest : public FinishFlowTest {
 protected:
  // The lookup runs on each call instead of being kept, because entering a level creates a new
  // system that reads the balance afresh. It dereferences the result directly, so call it only
  // after Enter.
  framework::MoneySystem& Money() { return *GetScene().FindObjectOfType<framework::MoneySystem>(); }
};

TEST_F(MoneyTest, BalanceOperationsKeepTheStoredValueInStep) {
  struct Case {
    const char* Name;
    std::int32_t Start;
    char Op;  // '+' Add, '-' Decrement
    std::int32_t Amount;
    bool Result;
    std::int32_t Balance;
  };
  // The last four cases sit on the edge of the 32-bit range. Starting at kMax - 2, adding 5 would
  // pass the maximum by 3, so the balance stops at kMax and the call still returns true. Spending
  // a negative amount raises the balance, and 0 minus the minimum is 2147483648, one more than
  // kMax, so it must stop there too.
  const Case cases[] = {
      {"add zero", 10, '+', 0, false, 10},
      {"add negative", 10, '+', -5, false, 10},
      {"add", 10, '+', 22, true, 32},
      {"spend all", 32, '-', 32, true, 0},
      {"spend too much", 32, '-', 33, false, 32},
      {"add past the maximum stops there", kMax - 2, '+', 5, true, kMax},
      {"add at the maximum", kMax, '+', kMax, true, kMax},
      {"a negative spend at the maximum", kMax, '-', -5, true, kMax},
      {"spend the minimum", 0, '-', std::numeric_limits<std::int32_t>::min(), true, kMax},
  };
  for (const Case& c : cases) {
    // The balance must be stored before Enter, since the system reads it only when it is created.
    Store("PlayerMoney", c.Start);
    Enter(1);
    bool result = c.Op == '+' ? Money().Add(c.Amount) : Money().Decrement(c.Amount);
    EXPECT_EQ(result, c.Result) << c.Name;
    EXPECT_EQ(Money().PlayerMoney(), c.Balance) << c.Name;
    // A refused operation must leave the stored value at Start, for example 32 after trying to
    // spend 33. An accepted one must have written the new balance, for example 32 after 10 + 22.
    EXPECT_EQ(Stored("PlayerMoney"), c.Start == c.Balance && !c.Result ? c.Start : c.Balance)
        << c.Name;
  }
}

TEST_F(MoneyTest, ABalanceIsReadOnceAndAffordabilityFollowsIt) {
  Enter(1);
  EXPECT_EQ(Money().PlayerMoney(), 0);  // nothing stored
  // Creating the system must not write its default back: a stored 0 would be read here instead of
  // -999.
  EXPECT_EQ(Stored("PlayerMoney"), -999);
  EXPECT_EQ(TextAt("Hud/Coins/Amount"), "0");
  Store("PlayerMoney", 32);
  EXPECT_EQ(Money().PlayerMoney(), 0);  // read at creation only
  Enter(1);
  // A price equal to the balance can still be paid; one coin more cannot.
  EXPECT_TRUE(Money().IsPurchasable(32));
  EXPECT_FALSE(Money().IsPurchasable(33));
  EXPECT_EQ(TextAt("Hud/Coins/Amount"), "32");
  Store("PlayerMoney", -7);  // a stored negative balance is used as it is
  Enter(1);
  EXPECT_EQ(Money().PlayerMoney(), -7);
  EXPECT_EQ(TextAt("Hud/Coins/Amount"), "-7");
}

TEST_F(MoneyTest, TheCoinPanelShowsOnlyWhileTheLevelIsPlayed) {
  // Both outcomes are fired, because the panel must go away after either one.
  for (bool win : {true, false}) {
    Enter(1);
    EXPECT_FALSE(Active("Hud/Coins"));
    FireStartLevel();
    EXPECT_TRUE(Active("Hud/Coins"));
    Fire(win, 22, true);
    EXPECT_FALSE(Active("Hud/Coins"));
  }
}

TEST_F(MoneyTest, TheLevelTextShowsTheLevelNumberWithOrWithoutItsPrefix) {
  Enter(1);
  EXPECT_EQ(TextAt("Hud/Level"), "LEVEL 1");
  EXPECT_EQ(TextAt("Hud/Number"), "1");
  Store("TotalFinishedScenes", 12);
  // The stored 12 decides the text, not the 3 passed to Enter. With nothing stored, the number
  // shown above is 1.
  Enter(3);
  EXPECT_EQ(TextAt("Hud/Level"), "LEVEL 12");
  EXPECT_EQ(TextAt("Hud/Number"), "12");
}

TEST(CounterAnimationWithStep, CountsInStepsToItsEndAndNeverPast) {
  struct Case {
    std::int32_t Start, End, Step;
    int Steps;  // UpdateStep calls until the end is shown
  };
  // The last step is cut short to land on the end: 0 to 22 by 5 shows 5, 10, 15, 20, 22. The
  // full-range case goes from -2147483648 to -1, then 2147483646, then kMax. Its whole distance
  // does not fit in 32 signed bits, so plain int32 arithmetic on it would overflow.
  const Case cases[] = {
      {0, 22, 5, 5},
      {22, 0, 5, 5},
      {3, 3, 1, 1},
      {0, 4, 0, 4},  // a step below 1 counts as 1
      {std::numeric_limits<std::int32_t>::min(), kMax, kMax, 3},
  };
  for (const Case& c : cases) {
    framework::CounterAnimationWithStep counter(c.Start, c.End, c.Step, nullptr);
    int steps = 0;
    std::int32_t last = c.Start;
    // The limit of 100 makes a counter that never finishes fail the test instead of hanging it.
    while (!counter.IsDone() && steps < 100) {
      counter.UpdateStep();
      ++steps;
      // Each step may only go towards the end, so a value that wrapped around would show up here
      // as a jump back.
      EXPECT_TRUE(c.End >= c.Start ? counter.Current() >= last : counter.Current() <= last);
      last = counter.Current();
    }
    EXPECT_EQ(counter.Current(), c.End);
    EXPECT_EQ(steps, c.Steps) << c.Start << " -> " << c.End;
  }
}

TEST_F(MoneyTest, TheProgressBarScalesItsFullWidth) {
  Enter(1);
  // These objects must exist before the view is loaded, because its JSON fields refer to them by
  // path.
  engine::SceneObject& object = GetScene().CreateObject("Progress");
  engine::RectTransform& bar = object.CreateChild("Bar").AddComponent<engine::RectTransform>();
  bar.SetSizeDelta({400, 30});
  engine::Text& current = object.CreateChild("Current").AddComponent<engine::Text>();
  engine::Text& next = object.CreateChild("Next").AddComponent<engine::Text>();
  engine::SceneLoader loader(DataDir());
  ASSERT_TRUE(loader.LoadFromText(GetScene(), R"({ "objects": [ { "name": "View",
      "components": [ { "type": "UiProgressViewBar", "fields": {
        "_bar": { "object": "Progress/Bar", "component": "RectTransform" },
        "_currentLevelText": { "object": "Progress/Current", "component": "Text" },
        "_nextLevelText": { "object": "Progress/Next", "component": "Text" } } } ] } ] })",
                                  "view.json"));
  auto* view = GetScene().FindObject("View")->GetComponent<framework::UiProgressViewBar>();
  EXPECT_FLOAT_EQ(view->TotalBarLength(), 400);
  // A progress of 0.25 on the full width of 400 gives 100. The height stays at 30, and 4 and 5 go
  // to the two level texts.
  view->UpdateData({true, 0.25f, 4, 5});
  EXPECT_FLOAT_EQ(bar.SizeDelta().x, 100);
  EXPECT_FLOAT_EQ(bar.SizeDelta().y, 30);
  EXPECT_EQ(current.GetText(), "4");
  EXPECT_EQ(next.GetText(), "5");
}

}  // namespace
}  // namespace ui_flow_test
