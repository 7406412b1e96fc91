/*
 * Builds byte sequences for save files and records what a store writes. A write first uses up a
 * planned failure if there is one; otherwise it goes to the in-memory file, joins the history and
 * wakes WaitUntil. One mutex guards the history and both failure counters, since stores write from
 * another thread.
 */
#include "savable_test_support.h"

#include <stdexcept>

namespace savable_test {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

Bytes Repeat(std::uint8_t byte, std::size_t count) { return Bytes(count, byte); }

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each count takes two bytes, so six empty sections give 12 zero bytes.
Bytes EmptySections(int count) { return Bytes(static_cast<std::size_t>(2 * count), 0); }

Bytes PadTo(Bytes bytes, std::size_t length) {
  // A sequence longer than `length` is cut, not just padded.
  bytes.resize(length, 0);
  return bytes;
}

void RecordingFileInterface::WriteBytes(const std::string& filePath,
                                        std::span<const std::uint8_t> bytes) {
  {
    std::lock_guard lock(_historyLock);
    if (_failuresLeft > 0) {
      --_failuresLeft;
      ++_failed;
      // Thrown before the base class is called, so the stored file keeps its old content.
      throw std::runtime_error("disk full");
    }
  }
  MemoryFileInterface::WriteBytes(filePath, bytes);
  {
    std::lock_guard lock(_historyLock);
    _history.emplace_back(bytes.begin(), bytes.end());
  }
  // Notified after the lock is released, so a woken waiter can take it at once.
  _written.notify_all();
}

void RecordingFileInterface::FailNextWrites(int count) {
  std::lock_guard lock(_historyLock);
  // Replaces failures still pending instead of adding to them.
  _failuresLeft = count;
}

int RecordingFileInterface::FailedWrites() const {
  std::lock_guard lock(_historyLock);
  return _failed;
}

std::vector<Bytes> RecordingFileInterface::Writes() const {
  std::lock_guard lock(_historyLock);
  return _history;
}

std::size_t RecordingFileInterface::WriteCount() const {
  std::lock_guard lock(_historyLock);
  return _history.size();
}

}  // namespace savable_test
