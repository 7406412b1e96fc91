#pragma once
// Helpers for the store's tests: byte building, and a file medium that records every write and
// can be told to fail.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "template/savable/memory_file_interface.h"

namespace savable_test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* SavePath = "save.bin";
// Generous: the autosave thread runs every 100 ms; a slow machine must never fail a test.
inline constexpr std::chrono::seconds Patience{10};

Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Repeat(std::uint8_t byte, std::size_t count);
Bytes Ascii(const std::string& text);
Bytes EmptySections(int count);  // `count` zero counts
Bytes PadTo(Bytes bytes, std::size_t length);

class RecordingFileInterface final : public framework::MemoryFileInterface {
 public:
  void WriteBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) override;

  void FailNextWrites(int count);
  int FailedWrites() const;
  std::vector<Bytes> Writes() const;  // successful writes, oldest first
  std::size_t WriteCount() const;
  // Waits until `predicate(Writes())` holds; false after `Patience`.
  template <class Predicate>
  bool WaitUntil(Predicate predicate) {
    std::unique_lock lock(_historyLock);
    return _written.wait_for(lock, Patience, [&] { return predicate(_history); });
  }

 private:
  mutable std::mutex _historyLock;
  std::condition_variable _written;
  std::vector<Bytes> _history;
  int _failuresLeft = 0;
  int _failed = 0;
};

}  // namespace savable_test
