#include "template/savable/savable_thread.h"

#include <algorithm>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "savable_test_support.h"
#include "template/savable/savable_api.h"
#include "template/savable/save_file_format.h"

namespace {

using framework::DataSource;
using framework::SavableAPI;
using framework::SaveFileFormat;
using savable_test::Bytes;
using savable_test::RecordingFileInterface;
using savable_test::SavePath;
using namespace std::chrono_literals;

// Long enough for a few autosave passes; only used to see that nothing happens.
constexpr auto SeveralPasses = 350ms;

class SavableThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  SavableAPI& Open() {
    _store = std::make_unique<SavableAPI>(framework::SavableContext{SavePath}, _file);
    return *_store;
  }
  // Waits until the last write holds exactly the store's current content.
  // The thread logs a recovery after the write that recovers: give it time to say so.
  static bool WaitForLines(engine::LogLevel level, std::size_t count) {
    for (int i = 0; i < 500 && engine::Log::Count(level) < count; ++i) {
      std::this_thread::sleep_for(10ms);
    }
    return engine::Log::Count(level) >= count;
  }
  bool WaitUntilWritten(const SavableAPI& store) {
    const DataSource expected = store.DataSource();
    return _file->WaitUntil([&](const std::vector<Bytes>& writes) {
      return !writes.empty() && SaveFileFormat::Read(writes.back()) == expected;
    });
  }

  std::shared_ptr<RecordingFileInterface> _file = std::make_shared<RecordingFileInterface>();
  std::unique_ptr<SavableAPI> _store;
};

TEST_F(SavableThreadTest, AChangeIsWrittenAsTheWholeStore) {
  SavableAPI& store = Open();
  store.SaveInt(3, -1);
  ASSERT_TRUE(WaitUntilWritten(store));
  Bytes expected(256, 0);
  const Bytes content = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00};
  std::copy(content.begin(), content.end(), expected.begin());
  EXPECT_EQ(_file->Writes().back(), expected);
}

TEST_F(SavableThreadTest, StoredDefaultsReachTheFileWithTheNextChange) {
  SavableAPI& store = Open();
  EXPECT_EQ(store.GetInt(1, 5), 5);
  std::this_thread::sleep_for(SeveralPasses);
  EXPECT_EQ(_file->WriteCount(), 0u);

  store.SaveInt(2, 6);
  ASSERT_TRUE(WaitUntilWritten(store));
  const DataSource written = SaveFileFormat::Read(_file->Writes().back());
  EXPECT_EQ(*written.IntIds, (std::vector<std::uint16_t>{1, 2}));
}

// A full disk or a read-only folder must not go unnoticed, nor fill the log 10 times a second.
TEST_F(SavableThreadTest, AFailedWriteIsLoggedOnceRetriedAndItsRecoveryLoggedOnce) {
  _file->FailNextWrites(3);
  SavableAPI& store = Open();
  store.SaveString(8, "retry");
  ASSERT_TRUE(WaitUntilWritten(store));
  EXPECT_EQ(_file->FailedWrites(), 3);
  EXPECT_EQ(_file->WriteCount(), 1u);
  ASSERT_TRUE(WaitForLines(engine::LogLevel::Info, 1));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Cannot save \"save.bin\""));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "works again"));

  _file->FailNextWrites(2);  // a second episode is reported again
  store.SaveString(8, "again");
  ASSERT_TRUE(WaitUntilWritten(store));
  ASSERT_TRUE(WaitForLines(engine::LogLevel::Info, 2));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 2u);
}

TEST_F(SavableThreadTest, StartingTwiceOnlyWarns) {
  SavableAPI& store = Open();
  framework::SavableThread thread(framework::SavableContext{"other.bin"}, _file, store);
  thread.StartAutoSave();
  thread.StartAutoSave();
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Thread is already started"));
  EXPECT_EQ(engine::Log::Entries().size(), 1u);
  thread.Dispose();
}

TEST_F(SavableThreadTest, DisposeWritesTheLastChangesAndNothingAfter) {
  SavableAPI& store = Open();
  store.SaveInt(1, 1);
  store.Dispose();  // at once: the loop's pass may not have come yet
  ASSERT_GE(_file->WriteCount(), 1u);
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 1);
  const std::size_t writes = _file->WriteCount();
  store.SaveInt(1, 2);
  std::this_thread::sleep_for(SeveralPasses);
  store.Dispose();
  EXPECT_EQ(_file->WriteCount(), writes);
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 1);
}

TEST_F(SavableThreadTest, ASaveJustBeforeTheStoreGoesIsWritten) {
  Open().SaveString(2, "last words");
  _store.reset();
  ASSERT_GE(_file->WriteCount(), 1u);
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Strings->front(), "last words");
}

TEST_F(SavableThreadTest, WriteIfChangedWritesOnlyAfterAChange) {
  SavableAPI& store = Open();
  store.Dispose();  // no loop: the caller pumps, as a main loop without threads would
  EXPECT_FALSE(store.WriteIfChanged());
  store.SaveInt(4, 4);
  EXPECT_TRUE(store.WriteIfChanged());
  EXPECT_FALSE(store.WriteIfChanged());
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 4);
}

// Where there are no threads (the browser) the main loop pumps the passes: writes happen only
// inside PumpAll, on the same 100 ms rhythm, and a disposed store is never pumped again.
TEST_F(SavableThreadTest, WithoutThreadsTheMainLoopPumpsThePassesOnTheirRhythm) {
  const bool previous = framework::SavableThread::MainLoopPump();
  framework::SavableThread::SetMainLoopPump(true);
  SavableAPI& store = Open();
  store.SaveInt(1, 7);
  std::this_thread::sleep_for(SeveralPasses);
  EXPECT_EQ(_file->WriteCount(), 0u);  // nothing runs behind the main loop's back

  EXPECT_TRUE(framework::SavableThread::PumpAll());
  ASSERT_EQ(_file->WriteCount(), 1u);
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()), store.DataSource());
  EXPECT_FALSE(framework::SavableThread::PumpAll());  // nothing new

  store.SaveInt(1, 8);
  EXPECT_FALSE(framework::SavableThread::PumpAll());  // the next pass is not due yet
  std::this_thread::sleep_for(framework::SavableThread::PassInterval * 2);
  EXPECT_TRUE(framework::SavableThread::PumpAll());
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 8);

  _file->FailNextWrites(1);
  store.SaveInt(1, 9);
  std::this_thread::sleep_for(framework::SavableThread::PassInterval * 2);
  EXPECT_FALSE(framework::SavableThread::PumpAll());  // failed: retried at the next pass
  std::this_thread::sleep_for(framework::SavableThread::PassInterval * 2);
  EXPECT_TRUE(framework::SavableThread::PumpAll());
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 9);

  store.SaveInt(1, 10);
  EXPECT_TRUE(framework::SavableThread::PumpAll(true));  // the page goes: no waiting for the pass
  EXPECT_EQ(SaveFileFormat::Read(_file->Writes().back()).Ints->front(), 10);

  _store.reset();  // disposed: no longer pumped (ASan sees any use after free)
  EXPECT_FALSE(framework::SavableThread::PumpAll());
  framework::SavableThread::SetMainLoopPump(previous);
}

// A write that blocks until released, to catch the autosave thread inside WriteBytes.
class BlockingFileInterface final : public framework::IFileInterface {
 public:
  void WriteBytes(const std::string& /*path*/, std::span<const std::uint8_t> /*bytes*/) override {
    std::unique_lock lock(_lock);
    _entered = true;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _released; });
  }
  std::vector<std::uint8_t> ReadBytes(const std::string& /*path*/) override { return {}; }

  bool WaitUntilEntered() {
    std::unique_lock lock(_lock);
    return _changed.wait_for(lock, savable_test::Patience, [this] { return _entered; });
  }
  void Release() {
    std::lock_guard lock(_lock);
    _released = true;
    _changed.notify_all();
  }

 private:
  std::mutex _lock;
  std::condition_variable _changed;
  bool _entered = false;
  bool _released = false;
};

TEST(SavableConcurrency, DisposeWaitsForAWriteInProgress) {
  auto file = std::make_shared<BlockingFileInterface>();
  auto store = std::make_unique<SavableAPI>(framework::SavableContext{SavePath}, file);
  store->SaveInt(1, 1);
  ASSERT_TRUE(file->WaitUntilEntered());

  auto disposed = std::async(std::launch::async, [&] { store->Dispose(); });
  EXPECT_EQ(disposed.wait_for(200ms), std::future_status::timeout);
  file->Release();
  disposed.get();
  store.reset();  // the loop has ended: nothing of the store is used any more
}

TEST(SavableConcurrency, StoresDestroyedWhileTheirThreadSleepsAreNotUsedAfterwards) {
  auto file = std::make_shared<RecordingFileInterface>();
  for (int i = 0; i < 30; ++i) {
    SavableAPI store(framework::SavableContext{SavePath}, file);
    store.SaveInt(static_cast<std::uint16_t>(i), i);
    if (i % 3 == 0) {
      std::this_thread::sleep_for(1ms);
    }
  }
  SUCCEED();
}

// Values tell which id and which round of the main loop wrote them, so a file taken from a torn
// copy (a count from one moment, arrays from another) cannot pass.
struct Snapshot {
  std::int64_t round = -1;
  std::int64_t newestInt = -1;
  std::int64_t newestString = -1;
};

constexpr int IdCount = 40;
constexpr std::int32_t RoundsPerId = 1'000'000;

Snapshot CheckConsistent(const Bytes& file) {
  Snapshot s;
  const DataSource d = SaveFileFormat::Read(file);
  EXPECT_EQ(d.Ints->size(), d.CountInts);
  EXPECT_EQ(d.IntIds->size(), d.CountInts);
  EXPECT_EQ(std::set<std::uint16_t>(d.IntIds->begin(), d.IntIds->end()).size(), d.CountInts);
  for (std::size_t i = 0; i < d.CountInts; ++i) {
    EXPECT_EQ((*d.Ints)[i] / RoundsPerId, (*d.IntIds)[i]);
    s.newestInt = std::max<std::int64_t>(s.newestInt, (*d.Ints)[i] % RoundsPerId);
  }
  EXPECT_EQ(std::set<std::uint16_t>(d.StringIds->begin(), d.StringIds->end()).size(),
            d.CountString);
  for (std::size_t i = 0; i < d.CountString; ++i) {
    const std::string& text = (*d.Strings)[i];
    const std::string prefix = std::to_string((*d.StringIds)[i]) + ":";
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    s.newestString = std::max<std::int64_t>(s.newestString, std::stoll(text.substr(prefix.size())));
  }
  EXPECT_LE(d.CountLong, 1);
  if (d.CountLong == 1) {
    s.round = d.Longs->front();
  }
  return s;
}

TEST(SavableConcurrency, EveryFileWrittenDuringManyChangesDecodesToAConsistentState) {
  engine::Log::SetEcho(false);
  auto file = std::make_shared<RecordingFileInterface>();
  SavableAPI store(framework::SavableContext{SavePath}, file);

  const auto deadline = std::chrono::steady_clock::now() + savable_test::Patience;
  std::int32_t round = 0;
  while ((round < 3000 || file->WriteCount() < 8) && std::chrono::steady_clock::now() < deadline &&
         round < RoundsPerId - 1) {
    const auto id = static_cast<std::uint16_t>(round % IdCount);
    store.SaveInt(id, id * RoundsPerId + round);
    store.SaveString(id, std::to_string(id) + ":" + std::to_string(round));
    if (round % 3 == 0) {
      store.DeleteInt(static_cast<std::uint16_t>((round * 7) % IdCount));
    }
    if (round % 5 == 0) {
      store.DeleteString(static_cast<std::uint16_t>((round * 11) % IdCount));
    }
    store.SaveLong(0, round);
    ++round;
    if (round % 64 == 0) {
      std::this_thread::yield();
    }
  }
  const DataSource finalState = store.DataSource();
  ASSERT_TRUE(file->WaitUntil([&](const std::vector<Bytes>& writes) {
    return !writes.empty() && SaveFileFormat::Read(writes.back()) == finalState;
  }));
  store.Dispose();

  const std::vector<Bytes> writes = file->Writes();
  EXPECT_GE(writes.size(), 2u);
  std::int64_t previousRound = -1;
  for (const Bytes& written : writes) {
    const Snapshot s = CheckConsistent(written);
    // Rounds only go forward, and nothing in a file is newer than the round being played.
    EXPECT_GE(s.round, previousRound);
    EXPECT_LE(s.newestInt, s.round + 1);
    EXPECT_LE(s.newestString, s.round + 1);
    previousRound = s.round;
  }
}

}  // namespace
