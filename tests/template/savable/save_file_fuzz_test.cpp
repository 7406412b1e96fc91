// Random and mutated save files fed to the reader: each must either read, or fail with
// SaveFileError; a file that reads must write back to bytes that read to the same tables.
#include <random>

#include <gtest/gtest.h>

#include "savable_test_support.h"
#include "template/savable/savable_api_utils.h"
#include "template/savable/save_file_error.h"
#include "template/savable/save_file_format.h"

namespace {

using framework::DataSource;
using framework::SaveFileError;
using framework::SaveFileFormat;
using savable_test::Bytes;

// A valid file with a bit of every table, as a seed for mutation.
Bytes SeedFile() {
  DataSource d;
  using U = framework::SavableAPIUtils;
  for (std::uint16_t id = 1; id <= 3; ++id) {
    U::Update<std::int32_t>(d.CountInts, d.IntIds, d.Ints, id, -id);
    U::Update<std::uint32_t>(d.CountUInts, d.UIntIds, d.UInts, id, id);
    U::Update<std::int64_t>(d.CountLong, d.LongIds, d.Longs, id, id * 1000);
    U::Update<std::uint64_t>(d.CountULong, d.ULongIds, d.ULongs, id, id);
    U::Update<float>(d.CountFloat, d.FloatIds, d.Floats, id, 0.5f * id);
    U::Update<double>(d.CountDouble, d.DoubleIds, d.Doubles, id, 0.25 * id);
    U::Update<std::string>(d.CountString, d.StringIds, d.Strings, id, std::string(id * 50u, 'a'));
  }
  return SaveFileFormat::Write(d);
}

// Reads, and when that works, checks the write-read round trip. Returns whether it read.
bool CheckOne(const Bytes& input) {
  DataSource first;
  try {
    first = SaveFileFormat::Read(input);
  } catch (const SaveFileError&) {
    return false;
  }
  const Bytes rewritten = SaveFileFormat::Write(first);
  EXPECT_EQ(SaveFileFormat::Read(rewritten), first);
  return true;
}

Bytes Mutate(Bytes bytes, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    const std::size_t at = random() % bytes.size();
    switch (kind(random)) {
      case 0:
        bytes[at] = static_cast<std::uint8_t>(byte(random));
        break;
      case 1:
        bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 2:
        bytes.resize(at);
        break;
      default:
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<std::uint8_t>(byte(random)));
        break;
    }
  }
  return bytes;
}

TEST(SaveFileFuzz, RandomBytesReadOrFailCleanly) {
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> length(0, 600);
  std::uniform_int_distribution<int> byte(0, 255);
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    Bytes input(static_cast<std::size_t>(length(random)));
    // Mostly small bytes, so counts stay small and the later sections are reached.
    const bool small = i % 2 == 0;
    for (auto& b : input) {
      b = static_cast<std::uint8_t>(small ? byte(random) % 4 : byte(random));
    }
    read += CheckOne(input) ? 1 : 0;
  }
  EXPECT_GT(read, 0);
}

TEST(SaveFileFuzz, MutatedValidFilesReadOrFailCleanly) {
  std::mt19937 random(7u);
  const Bytes seed = SeedFile();
  ASSERT_TRUE(CheckOne(seed));
  int read = 0;
  int failed = 0;
  for (int i = 0; i < 4000; ++i) {
    (CheckOne(Mutate(seed, random)) ? read : failed) += 1;
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
