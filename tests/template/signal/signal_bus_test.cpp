/*
 * Checks how SignalBus delivers signals and how Callback decides equality and whether it has a
 * receiver. Listeners append a line to one shared list as they are called, so comparing that list
 * shows both who ran and in which order; the log's error count shows what the bus reported. The
 * first tests subscribe, fire and unsubscribe in sequence, and the later ones change the
 * subscriptions from inside a callback while Fire is still walking them. The list and the log
 * outlive a single test, so the fixture clears both before each one.
 */
#include "template/signal/signal_bus.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

using framework::Callback;
using framework::SignalBus;

// The base class is part of the aggregate, so initializers need empty braces for it first, as in
// Ping{{}, 7}.
struct Ping : framework::ISignal {
  int Value = 0;
};
// Same fields as Ping, a different signal.
struct Pong : framework::ISignal {
  int Value = 0;
};

// The static is built on the first call and kept for the whole run; callers get a reference, so
// they append to and clear the same list.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// The separators tell the handlers apart: "a:1" comes from OnPing and "a!1" from OnPingAgain.
class Listener : public engine::Object {
 public:
  explicit Listener(std::string name) : Name(std::move(name)) {}
  void OnPing(Ping p) { Heard().push_back(Name + ":" + std::to_string(p.Value)); }
  void OnPingAgain(Ping p) { Heard().push_back(Name + "!" + std::to_string(p.Value)); }
  void OnPong(Pong p) { Heard().push_back(Name + ":pong" + std::to_string(p.Value)); }
  // Throws without recording anything, so a failing listener shows up in the log and not in
  // Heard().
  void Fail(Ping) { throw std::runtime_error("listener broke"); }
  std::string Name;
};

void FreePing(Ping) { Heard().push_back("free"); }

class SignalBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    Heard().clear();
  }
  static std::size_t Errors() { return engine::Log::Count(engine::LogLevel::Error); }

  SignalBus _bus;
  // Members are destroyed in reverse order, so the listeners go before the bus, which may then
  // still hold callbacks to them.
  Listener _a{"a"}, _b{"b"}, _c{"c"};
};

TEST_F(SignalBusTest, DeliversInSubscriptionOrderAndChains) {
  // The order b, a, c is neither alphabetical nor the order of declaration, so only subscription
  // order can produce the expected list.
  SignalBus& same = _bus.Sub<Ping>({_b, &Listener::OnPing})
                        .Sub<Ping>({_a, &Listener::OnPing})
                        .Sub<Ping>({_c, &Listener::OnPing});
  EXPECT_EQ(&same, &_bus);
  EXPECT_EQ(&_bus.Fire(Ping{{}, 7}), &_bus);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b:7", "a:7", "c:7"}));
}

TEST_F(SignalBusTest, AFailingSubscriberIsLoggedOnceAndTheOthersStillRun) {
  _bus.Sub<Ping>({_a, &Listener::OnPing})
      .Sub<Ping>({_b, &Listener::Fail})
      .Sub<Ping>({_c, &Listener::OnPing});
  // The exception must not leave Fire: c is subscribed after the failing b and still has to hear
  // the signal. The one error carries both the exception's text and the signal's type.
  _bus.Fire(Ping{{}, 1});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:1", "c:1"}));
  EXPECT_EQ(Errors(), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "listener broke"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Ping"));
}

TEST_F(SignalBusTest, TheSameCallbackTwiceRunsTwiceAndOneUnSubRemovesOne) {
  Callback<Ping> cb(_a, &Listener::OnPing);
  // The bus does not filter duplicates; each Sub adds an entry of its own, and each UnSub takes
  // away one.
  _bus.Sub(cb).Sub(cb);
  _bus.Fire(Ping{{}, 2});
  EXPECT_EQ(Heard().size(), 2u);
  _bus.UnSub(Callback<Ping>(_a, &Listener::OnPing));  // equal: same receiver and operation
  Heard().clear();
  _bus.Fire(Ping{{}, 3});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:3"}));
}

TEST_F(SignalBusTest, SubscribersWithoutALiveReceiverNeverRunAndLogNothing) {
  auto gone = std::make_unique<Listener>("gone");
  _bus.Sub<Ping>(&FreePing)
      .Sub<Ping>({*gone, &Listener::OnPing})
      .Sub<Ping>(Callback<Ping>())
      .Sub<Ping>({_a, &Listener::OnPing});
  // Destroyed after subscribing and without UnSub, so the bus is left with an entry whose receiver
  // no longer exists. Like the free function and the empty callback, it is passed over without an
  // error.
  gone.reset();
  _bus.Fire(Ping{{}, 4});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:4"}));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(SignalBusTest, RecordsWithIdenticalFieldsNeverCross) {
  _bus.Sub<Ping>({_a, &Listener::OnPing}).Sub<Pong>({_b, &Listener::OnPong});
  // Subscriptions are keyed by the signal's type, not its shape, so b alone hears this one.
  _bus.Fire(Pong{{}, 5});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b:pong5"}));
  Heard().clear();
  _bus.Fire(Ping{{}, 6});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:6"}));
}

TEST_F(SignalBusTest, FiringAnUnsubscribedTypeDoesNothing) {
  EXPECT_EQ(&_bus.Fire(Ping{}), &_bus);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(Errors(), 0u);
  // GetList gives an empty list, not null, for a type that nobody subscribed to.
  EXPECT_TRUE(_bus.GetList(SignalBus::KeyOf<Ping>())->empty());
}

TEST_F(SignalBusTest, AnUntypedEntryThatIsNotACallbackOfTheSignalIsLoggedAndSkipped) {
  // This overload takes key and entry separately, so the compiler cannot catch a mismatch. The
  // string and the Pong callback account for the two errors expected below; a still hears the
  // signal after them.
  _bus.Sub(SignalBus::KeyOf<Ping>(), std::string("not a callback"));
  _bus.Sub(SignalBus::KeyOf<Ping>(), Callback<Pong>(_b, &Listener::OnPong));
  _bus.Sub(SignalBus::KeyOf<Ping>(), framework::SignalEntry());  // empty entry: skipped quietly
  _bus.Sub<Ping>({_a, &Listener::OnPing});
  _bus.Fire(Ping{{}, 8});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:8"}));
  EXPECT_EQ(Errors(), 2u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "is not a callback"));
}

TEST_F(SignalBusTest, UntypedUnSubRemovesTheFirstEqualEntryOnly) {
  const SignalBus::Key key = SignalBus::KeyOf<Ping>();
  // Plain ints serve as entries because only equality matters here. From 1, 2, 1 the first 1 goes
  // and leaves 2, 1; removing the last one would leave 1, 2. Removing 42, which is not in the
  // list, changes nothing.
  _bus.Sub(key, 1).Sub(key, 2).Sub(key, 1);
  _bus.UnSub(key, 1).UnSub(key, 42);
  auto list = _bus.GetList(key);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(*(*list)[0].As<int>(), 2);
  EXPECT_EQ(*(*list)[1].As<int>(), 1);
}

// Subscribes another listener from inside a firing, then clears the bus: neither may break the
// walk.
class Meddler : public engine::Object {
 public:
  // Only references are kept, so the bus and the other listener must outlive this object.
  Meddler(SignalBus& bus, Listener& other) : _bus(bus), _other(other) {}
  void OnPing(Ping p) {
    Heard().push_back("meddler");
    for (int i = 0; i < 64; ++i) {  // grows the list past its capacity while it is walked
      _bus.Sub<Ping>({_other, &Listener::OnPingAgain});
    }
    // The value chooses the scenario: 1 only adds subscribers, 2 also clears the bus while Fire is
    // still inside this call.
    if (p.Value == 2) {
      _bus.Clear();
    }
  }

 private:
  SignalBus& _bus;
  Listener& _other;
};

TEST_F(SignalBusTest, SubscriptionsAddedDuringAFiringAreReachedInIt) {
  Meddler meddler(_bus, _b);
  _bus.Sub<Ping>({meddler, &Meddler::OnPing});
  _bus.Fire(Ping{{}, 1});
  // One line from the meddler plus 64 from the entries it added. These call OnPingAgain, which
  // subscribes nothing further, so the walk comes to an end.
  ASSERT_EQ(Heard().size(), 65u);
  EXPECT_EQ(Heard()[1], "b!1");
}

TEST_F(SignalBusTest, ClearingDuringAFiringFinishesTheWalkSafely) {
  Meddler meddler(_bus, _b);
  _bus.Sub<Ping>({meddler, &Meddler::OnPing});
  _bus.Fire(Ping{{}, 2});
  // The 64 added entries still run although Clear came before their turn: the walk in progress
  // keeps its entries, while the bus already shows an empty list for the next firing.
  EXPECT_EQ(Heard().size(), 65u);
  EXPECT_TRUE(_bus.GetList(SignalBus::KeyOf<Ping>())->empty());
}

// Unsubscribes itself (or another subscriber) from inside its own callback.
class Quitter : public engine::Object {
 public:
  Quitter(SignalBus& bus, std::string name) : _bus(bus), _name(std::move(name)) {}
  void OnPing(Ping p) {
    Heard().push_back(_name + ":" + std::to_string(p.Value));
    // A freshly built callback is enough to find the entry, since equality looks at receiver and
    // operation.
    _bus.UnSub<Ping>({*this, &Quitter::OnPing});
    if (Other) {
      _bus.UnSub<Ping>(*Other);
    }
  }
  // Not owned: what it points to must live as long as firings can reach this object. Null means
  // that only the quitter itself is removed.
  const Callback<Ping>* Other = nullptr;

 private:
  SignalBus& _bus;
  std::string _name;
};

TEST_F(SignalBusTest, UnsubscribingDuringAFiringSkipsOnlyWhatWasRemoved) {
  Quitter quitter(_bus, "q");
  const Callback<Ping> c{_c, &Listener::OnPing};
  // The quitter sits before b on purpose: if its entry were erased at once, b would slide into its
  // place and the walk could step over it.
  _bus.Sub<Ping>({_a, &Listener::OnPing})
      .Sub<Ping>({quitter, &Quitter::OnPing})
      .Sub<Ping>({_b, &Listener::OnPing})
      .Sub<Ping>(c);
  quitter.Other = &c;  // removed before its turn: it does not hear this firing
  _bus.Fire(Ping{{}, 1});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:1", "q:1", "b:1"}));
  Heard().clear();
  _bus.Fire(Ping{{}, 2});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:2", "b:2"}));
  EXPECT_EQ(_bus.GetList(SignalBus::KeyOf<Ping>())->size(), 2u);  // dropped after the firing
}

TEST_F(SignalBusTest, ANestedFiringOfTheSameSignalKeepsTheOuterWalkWhole) {
  Quitter quitter(_bus, "q");
  struct Refire : engine::Object {
    SignalBus* bus = nullptr;
    void OnPing(Ping p) {
      // Only the value 1 fires again; without this test the inner firing would call itself without
      // end.
      if (p.Value == 1) {
        bus->Fire(Ping{{}, 2});  // the quitter leaves inside this inner firing
      }
    }
  } refire;
  refire.bus = &_bus;
  _bus.Sub<Ping>({refire, &Refire::OnPing})
      .Sub<Ping>({quitter, &Quitter::OnPing})
      .Sub<Ping>({_a, &Listener::OnPing});
  // The outer firing reaches refire, which fires 2: refire ignores it, the quitter records q:2 and
  // leaves, a records a:2. Back in the outer walk the quitter is already gone, so only a:1
  // follows, and refire and a remain subscribed.
  _bus.Fire(Ping{{}, 1});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"q:2", "a:2", "a:1"}));
  EXPECT_EQ(_bus.GetList(SignalBus::KeyOf<Ping>())->size(), 2u);
}

TEST(Callback, EqualityIsReceiverAndOperation) {
  Listener a("a"), b("b");
  // A closure has no method to compare, so its identity comes from the Closure call that made it:
  // copies are equal, while a second call with the same text gives a different callback.
  auto closure = Callback<Ping>::Closure([](Ping) {});
  auto bound = Callback<Ping>(a, [](Ping) {});
  struct Case {
    const char* Name;
    Callback<Ping> Left, Right;
    bool Equal;
  };
  const std::vector<Case> cases = {
      {"same receiver and operation", {a, &Listener::OnPing}, {a, &Listener::OnPing}, true},
      {"other receiver", {a, &Listener::OnPing}, {b, &Listener::OnPing}, false},
      {"other operation", {a, &Listener::OnPing}, {a, &Listener::OnPingAgain}, false},
      {"copies of one closure", closure, closure, true},
      {"two closures from one text", Callback<Ping>::Closure([](Ping) {}),
       Callback<Ping>::Closure([](Ping) {}), false},
      {"copies of one bound closure", bound, bound, true},
      {"same free function", &FreePing, &FreePing, true},
      {"two empties", {}, {}, true},
      {"empty and bound", {}, {a, &Listener::OnPing}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Left == c.Right, c.Equal) << c.Name;
  }
}

TEST(Callback, ReceiverTable) {
  auto gone = std::make_unique<Listener>("gone");
  // Made while the receiver is alive and asked only after it is gone, so HasReceiver has to
  // reflect the object's present state, not the state at construction.
  Callback<Ping> toGone(*gone, &Listener::OnPing);
  gone.reset();
  Listener a("a");
  struct Case {
    const char* Name;
    Callback<Ping> Cb;
    bool HasReceiver;
  };
  // A closure on its own counts as having a receiver although no object is named, while a free
  // function does not. This matches the bus test above, where the subscribed free function never
  // runs.
  const std::vector<Case> cases = {
      {"component operation", {a, &Listener::OnPing}, true},
      {"closure bound to an object", Callback<Ping>(a, [](Ping) {}), true},
      {"closure on its own", Callback<Ping>::Closure([](Ping) {}), true},
      {"free function", &FreePing, false},
      {"destroyed receiver", toGone, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Cb.HasReceiver(), c.HasReceiver) << c.Name;
  }
}

}  // namespace
