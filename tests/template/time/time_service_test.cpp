/*
 * Runs update passes by hand and checks who is ticked, in what order and with which delta.
 * Updaters write their names to a shared journal and can run an action in the middle of a pass,
 * which lets tests change the registrations or throw while the service is iterating. The last test
 * looks at the handle through which others can tell whether the service still exists.
 */
#include "template/time/time_service.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

using framework::IUpdater;
using framework::TimeService;

// Writes its name into a shared journal on every tick, then runs an optional action.
class Journaling final : public IUpdater {
 public:
  Journaling(std::vector<std::string>& journal, std::string name)
      : _journal(journal), _name(std::move(name)) {}
  void OnUpdate(float deltaTime) override {
    // The name is written before the action runs, so an updater that throws still appears in the
    // journal.
    _journal.push_back(_name);
    LastDelta = deltaTime;
    if (Action) {
      Action();
    }
  }
  std::function<void()> Action;
  float LastDelta = -1;

 private:
  std::vector<std::string>& _journal;
  std::string _name;
};

class TimeServiceTest : public ::testing::Test {
 protected:
  // The log is shared between tests, so old entries are removed; otherwise a search for an error
  // could match one left by an earlier test.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  std::vector<std::string> _journal;
  Journaling _a{_journal, "a"};
  Journaling _b{_journal, "b"};
  Journaling _c{_journal, "c"};
  TimeService _service;
};

TEST_F(TimeServiceTest, TicksInRegistrationOrderWithTheGivenDelta) {
  _service.UpdateFromMono(0.1f);
  EXPECT_TRUE(_journal.empty());
  _service.Register(_b);
  _service.Register(_a);
  _service.UpdateFromMono(0.25f);
  EXPECT_EQ(_journal, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(_a.LastDelta, 0.25f);
}

// Unregistering takes out the earliest entry: a, b, a becomes b, a.
TEST_F(TimeServiceTest, ARepeatedRegistrationTicksTwiceAndUnregistersOneAtATime) {
  _service.Register(_a);
  _service.Register(_b);
  _service.Register(_a);
  _service.UpdateFromMono(0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"a", "b", "a"}));
  _journal.clear();
  _service.UnRegister(_a);
  _service.UpdateFromMono(0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"b", "a"}));
  _service.UnRegister(_c);  // absent: nothing happens
  EXPECT_EQ(_service.Count(), 2u);
}

// The pass walks the live list by index and not a copy. An entry appended during the pass is
// reached, while removing the current one shifts the rest: with a, b, c, removing a at index 0
// puts b there, and index 1 is then c.
TEST_F(TimeServiceTest, ChangesDuringAPassFollowTheIndex) {
  _service.Register(_a);
  _service.Register(_b);
  _a.Action = [this] {
    _service.Register(_c);  // ticked in this very pass
    _a.Action = nullptr;
  };
  _service.UpdateFromMono(0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"a", "b", "c"}));

  _journal.clear();
  _a.Action = [this] { _service.UnRegister(_a); };  // b slides into a's place and misses the pass
  _service.UpdateFromMono(0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TimeServiceTest, AFailingUpdaterIsLoggedAndThePassGoesOn) {
  _service.Register(_a);
  _service.Register(_b);
  _a.Action = [] { throw std::runtime_error("boom"); };
  _service.UpdateFromMono(0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(TimeServiceTest, AHandleReadsAsEmptyOnceTheServiceIsGone) {
  auto service = std::make_unique<TimeService>();
  const TimeService::Handle handle = service->GetHandle();
  ASSERT_NE(handle.lock(), nullptr);
  // The handle leads to a shared cell holding the service's address, hence the double step: lock
  // the handle, then read the pointer inside.
  EXPECT_EQ(*handle.lock(), service.get());
  service.reset();
  EXPECT_EQ(handle.lock(), nullptr);
}

}  // namespace
