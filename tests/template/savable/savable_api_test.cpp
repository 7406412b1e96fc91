/*
 * Exercises the store's typed tables over an in-memory medium. Open can put a file in place first
 * and then builds the store, which reads it at once, so a damaged file throws from there. Tests
 * look at the tables through DataSource and at the number of changes through SavedTimes: saves and
 * deletes count, while reads that keep a default and refused inserts do not.
 */
#include "template/savable/savable_api.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "savable_test_support.h"
#include "template/savable/save_file_error.h"
#include "template/savable/save_file_format.h"

namespace {

using framework::DataSource;
using framework::SavableAPI;
using framework::SaveFileError;
using savable_test::Bytes;
using savable_test::Concat;
using savable_test::EmptySections;
using savable_test::RecordingFileInterface;
using savable_test::SavePath;

class SavableApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The log is shared by the whole process, so errors left by earlier tests would spoil the
    // counts.
    engine::Log::Clear();
  }
  // A store over `file`'s content (empty: no file).
  SavableAPI& Open(const Bytes& content = {}) {
    // Empty content leaves a file from an earlier store where it is, which is what a reopen relies
    // on.
    if (!content.empty()) {
      _file->SetFile(SavePath, content);
    }
    // The new store is built before the assignment destroys the old one, so a test that reopens
    // the file resets _store first.
    _store = std::make_unique<SavableAPI>(framework::SavableContext{SavePath}, _file);
    return *_store;
  }

  // The medium is shared with the store and outlives it, so a test can look at the file after the
  // store is gone.
  std::shared_ptr<RecordingFileInterface> _file = std::make_shared<RecordingFileInterface>();
  std::unique_ptr<SavableAPI> _store;
};

TEST_F(SavableApiTest, MissingFileGivesEmptyTablesAndNoWrite) {
  SavableAPI& store = Open();
  EXPECT_EQ(store.DataSource(), DataSource{});
  EXPECT_EQ(store.SavedTimes(), 0u);
  ASSERT_NE(store.GetAllIdsOfString(), nullptr);
  EXPECT_TRUE(store.GetAllIdsOfString()->empty());
  store.Dispose();
  // Disposing a store without changes writes nothing, so no file appears.
  EXPECT_FALSE(_file->Exists(SavePath));
}

TEST_F(SavableApiTest, ReadingAnAbsentIdStoresTheDefaultWithoutCountingAChange) {
  SavableAPI& store = Open();
  EXPECT_EQ(store.GetInt(5, 7), 7);
  // The first read has put 7 into the table, so the new default of 99 is ignored.
  EXPECT_EQ(store.GetInt(5, 99), 7);
  const DataSource d = store.DataSource();
  EXPECT_EQ(d.CountInts, 1);
  EXPECT_EQ(*d.IntIds, (std::vector<std::uint16_t>{5}));
  EXPECT_EQ(*d.Ints, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(store.SavedTimes(), 0u);
}

TEST_F(SavableApiTest, SavingAnIdTwiceKeepsOneEntryWithTheSecondValue) {
  SavableAPI& store = Open();
  store.SaveString(1, "first");
  store.SaveString(1, "second");
  EXPECT_EQ(store.GetString(1, ""), "second");
  EXPECT_EQ(store.DataSource().CountString, 1);
  EXPECT_EQ(store.SavedTimes(), 2u);
}

TEST_F(SavableApiTest, DeletingTheMiddleEntryKeepsTheOrderOfTheOthers) {
  SavableAPI& store = Open();
  store.SaveLong(10, 100);
  store.SaveLong(20, 200);
  store.SaveLong(30, 300);
  store.DeleteLong(20);
  const DataSource d = store.DataSource();
  EXPECT_EQ(d.CountLong, 2);
  // Ids and values sit in parallel arrays, so a delete has to remove the same position from both.
  EXPECT_EQ(*d.LongIds, (std::vector<std::uint16_t>{10, 30}));
  EXPECT_EQ(*d.Longs, (std::vector<std::int64_t>{100, 300}));
  // Three saves and one delete.
  EXPECT_EQ(store.SavedTimes(), 4u);
}

TEST_F(SavableApiTest, DeletingAnAbsentIdCountsAsAChangeOnly) {
  SavableAPI& store = Open();
  store.SaveDouble(1, 1.5);
  store.DeleteDouble(2);
  EXPECT_EQ(store.DataSource().CountDouble, 1);
  // One save plus one delete that finds nothing; the delete still counts.
  EXPECT_EQ(store.SavedTimes(), 2u);
}

TEST_F(SavableApiTest, TablesAreIndependent) {
  SavableAPI& store = Open();
  store.SaveInt(1, -5);
  store.SaveUInt(1, 5);
  store.SaveLong(1, -50);
  store.SaveULong(1, 50);
  store.SaveFloat(1, 0.5f);
  store.SaveDouble(1, 0.25);
  store.SaveString(1, "one");
  // All seven tables use id 1, so a delete that reached another table would show in the reads
  // below. The uint read falls back to its default of 77.
  store.DeleteUInt(1);
  EXPECT_EQ(store.GetInt(1, 0), -5);
  EXPECT_EQ(store.GetUInt(1, 77), 77u);
  EXPECT_EQ(store.GetLong(1, 0), -50);
  EXPECT_EQ(store.GetULong(1, 0), 50u);
  EXPECT_EQ(store.GetFloat(1, 0), 0.5);
  EXPECT_EQ(store.GetDouble(1, 0), 0.25);
  EXPECT_EQ(store.GetString(1, ""), "one");
  EXPECT_EQ(*store.GetAllIdsOfString(), (std::vector<std::uint16_t>{1}));
}

TEST_F(SavableApiTest, GetFloatReturnsTheStoredFloatExactlyWidened) {
  SavableAPI& store = Open();
  store.SaveFloat(2, 0.1f);
  // 0.1f is not exactly 0.1, and widening keeps the float's rounding, so the result equals the
  // widened float and differs from the double literal.
  EXPECT_EQ(store.GetFloat(2, 0), static_cast<double>(0.1f));
  EXPECT_NE(store.GetFloat(2, 0), 0.1);
  EXPECT_EQ(store.GetFloat(3, 0.3f), static_cast<double>(0.3f));
}

TEST_F(SavableApiTest, RepeatedIdFromAFileReadsAndUpdatesTheFirstAndDeletesTheLast) {
  // The int table by hand: a count of 2, the values 10 and 20, then the id 7 twice. Six empty
  // tables follow. A save changes the first entry, giving 11 and 20, and a delete removes the
  // last, leaving 11.
  const Bytes file = Concat({{0x02, 0x00, 10, 0, 0, 0, 20, 0, 0, 0, 7, 0, 7, 0}, EmptySections(6)});
  SavableAPI& store = Open(file);
  EXPECT_EQ(store.GetInt(7, 0), 10);
  store.SaveInt(7, 11);
  EXPECT_EQ(*store.DataSource().Ints, (std::vector<std::int32_t>{11, 20}));
  store.DeleteInt(7);
  EXPECT_EQ(*store.DataSource().Ints, (std::vector<std::int32_t>{11}));
  EXPECT_EQ(store.DataSource().CountInts, 1);
}

TEST_F(SavableApiTest, ACopyOfTheRecordIsNotChangedByLaterSaves) {
  SavableAPI& store = Open();
  store.SaveInt(1, 1);
  // The record holds its arrays through pointers, so a later save must not edit an array that this
  // copy still refers to.
  const DataSource before = store.DataSource();
  store.SaveInt(1, 2);
  store.SaveInt(2, 3);
  EXPECT_EQ(*before.Ints, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(before.CountInts, 1);
}

// A full table refuses new ids with an error instead of wrapping its 16-bit count; existing ids
// still update.
TEST_F(SavableApiTest, AFullTableRefusesNewIds) {
  DataSource full;
  // Ids 0 to 65534 fill the table to 65535 entries, the most a 16-bit count can hold, and leave
  // 65535 as the one free id.
  std::vector<std::uint16_t> ids(65535);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ids[i] = static_cast<std::uint16_t>(i);
  }
  full.CountInts = 65535;
  full.IntIds = framework::MakeSavableArray(ids);
  full.Ints = framework::MakeSavableArray(std::vector<std::int32_t>(65535, 1));
  SavableAPI& store = Open(framework::SaveFileFormat::Write(full));

  store.SaveInt(65535, 5);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "table is full"));
  EXPECT_EQ(store.SavedTimes(), 0u) << "a refused insert is no change";
  engine::Log::Clear();
  EXPECT_EQ(store.GetInt(65535, 9), 9);
  // Nothing was inserted by the read above, so this one returns its own default of 8 instead of 9.
  EXPECT_EQ(store.GetInt(65535, 8), 8) << "the default of a full table is not kept";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << "a read does not complain";
  EXPECT_EQ(store.DataSource().CountInts, 65535);
  // Id 100 is already in the table, so the save replaces its value and needs no free entry.
  store.SaveInt(100, 2);
  EXPECT_EQ(store.SavedTimes(), 1u);
  EXPECT_EQ(store.GetInt(100, 0), 2);
  EXPECT_EQ(store.DataSource().IntIds->size(), 65535u);
}

TEST_F(SavableApiTest, ACutFileIsAnErrorForTheCreatorAndIsNotOverwritten) {
  // The count promises one int, but a single byte of its four follows.
  const Bytes cut = {0x01, 0x00, 0xFF};
  EXPECT_THROW(Open(cut), SaveFileError);
  EXPECT_EQ(_file->ReadBytes(SavePath), cut);
  EXPECT_EQ(_file->WriteCount(), 0u);
}

TEST_F(SavableApiTest, StoredValuesSurviveAReopen) {
  {
    SavableAPI& store = Open();
    store.SaveInt(3, -1);
    store.SaveString(4, "four");
    const DataSource expected = store.DataSource();
    // An autosave may run between the two saves and write the int alone, so the wait compares the
    // newest write with the whole record and not just for any write.
    ASSERT_TRUE(_file->WaitUntil([&](const auto& writes) {
      return !writes.empty() && framework::SaveFileFormat::Read(writes.back()) == expected;
    }));
    _store.reset();
  }
  SavableAPI& reopened = Open();
  EXPECT_EQ(reopened.GetInt(3, 0), -1);
  EXPECT_EQ(reopened.GetString(4, ""), "four");
}

}  // namespace
