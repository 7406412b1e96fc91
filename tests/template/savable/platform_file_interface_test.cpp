/*
 * Runs the file medium against a real temporary folder. The tests cover its contract: a missing
 * file reads as empty, an unreadable one throws, and a write goes through a temporary so that a
 * failure leaves the old content whole. Two tests put a store on top, to show that read errors
 * reach its creator and that saved values arrive on disk in the expected layout.
 */
#include "template/savable/platform_file_interface.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "savable_test_support.h"
#include "template/savable/savable_api.h"
#include "template/savable/save_file_error.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using framework::PlatformFileInterface;
using framework::SaveFileError;
using savable_test::Bytes;

class PlatformFileInterfaceTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (_dir.Path() / name).string(); }
  // Prepares files without the class under test; the stream closes on return, so the bytes are
  // there for the next read.
  static void WriteRaw(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  testing_support::TempDir _dir;
  PlatformFileInterface _file;
};

TEST_F(PlatformFileInterfaceTest, AMissingFileReadsAsEmpty) {
  EXPECT_TRUE(_file.ReadBytes(PathOf("absent.bin")).empty());
}

TEST_F(PlatformFileInterfaceTest, AWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const std::string path = PathOf("save.bin");
  // The old file is much longer than the new one, so overwriting in place without cutting would
  // leave 997 stale bytes behind.
  WriteRaw(path, Bytes(1000, 0xAB));
  const Bytes shorter = {1, 2, 3};
  _file.WriteBytes(path, shorter);
  EXPECT_EQ(_file.ReadBytes(path), shorter);
  EXPECT_FALSE(fs::exists(_file.TemporaryPathOf(path)));
}

TEST_F(PlatformFileInterfaceTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string path = PathOf("save.bin");
  const Bytes old(512, 0x11);
  WriteRaw(path, old);
  fs::create_directory(_file.TemporaryPathOf(path));  // the temporary cannot be made
  EXPECT_THROW(_file.WriteBytes(path, Bytes(256, 0x22)), SaveFileError);
  // The failure comes while the temporary is being made, before the target is touched, so all 512
  // old bytes remain.
  EXPECT_EQ(_file.ReadBytes(path), old);
}

TEST_F(PlatformFileInterfaceTest, AWriteIntoAMissingFolderFails) {
  EXPECT_THROW(_file.WriteBytes(PathOf("no/such/folder/save.bin"), Bytes{1}), SaveFileError);
}

// Reading an unreadable file as empty would overwrite the player's data at the first save.
TEST_F(PlatformFileInterfaceTest, AFileThatExistsButCannotBeReadIsAnError) {
  const std::string path = PathOf("save.bin");
  // A directory at the path exists but can't be read as a file, which gives a read error without
  // changing permissions.
  fs::create_directory(path);
  EXPECT_THROW(_file.ReadBytes(path), SaveFileError);
  auto file = std::make_shared<PlatformFileInterface>();
  // The store reads its file in the constructor, so the error appears there and no store exists
  // that could save over the path.
  EXPECT_THROW(framework::SavableAPI(framework::SavableContext{path}, file), SaveFileError);
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PlatformFileInterfaceTest, AStoreWritesItsFileOnDisk) {
  const std::string path = PathOf("store.bin");
  auto file = std::make_shared<PlatformFileInterface>();
  {
    framework::SavableAPI store(framework::SavableContext{path}, file);
    store.SaveInt(3, -1);
    const auto deadline = std::chrono::steady_clock::now() + savable_test::Patience;
    // The store saves in the background, so the test polls. A file not yet written reads as empty,
    // and the deadline ends the loop if no write comes.
    while (_file.ReadBytes(path).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const Bytes written = _file.ReadBytes(path);
  ASSERT_EQ(written.size(), 256u);
  // Little-endian layout of the int table: a count of 1, the value -1 as four FF bytes, then the
  // id 3. Values come before ids.
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 8),
            (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00}));
  framework::SavableAPI reopened(framework::SavableContext{path}, file);
  EXPECT_EQ(reopened.GetInt(3, 0), -1);
}

TEST_F(PlatformFileInterfaceTest, EachWriterHasATemporaryOfItsOwn) {
  PlatformFileInterface other;
  const std::string path = PathOf("save.bin");
  EXPECT_NE(_file.TemporaryPathOf(path), other.TemporaryPathOf(path));
  // If both writers shared one temporary path, this directory would make the write below throw.
  fs::create_directory(other.TemporaryPathOf(path));  // the other writer's temporary in the way
  EXPECT_NO_THROW(_file.WriteBytes(path, Bytes{7}));
  EXPECT_EQ(_file.ReadBytes(path), Bytes{7});
}

}  // namespace
