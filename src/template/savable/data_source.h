#pragma once
// The seven tables of a keyed store. Each table is a count and two parallel arrays (ids, values).
// Arrays are immutable once published and shared between copies of the record: every change builds
// new arrays and swaps them in, so a copy taken by the autosave thread stays valid and agrees with
// itself however the main thread changes the store afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

template <class T>
using SavableArray = std::shared_ptr<const std::vector<T>>;

template <class T>
SavableArray<T> MakeSavableArray(std::vector<T> values = {}) {
  return std::make_shared<const std::vector<T>>(std::move(values));
}

struct DataSource {
  std::uint16_t CountInts = 0;
  std::uint16_t CountUInts = 0;
  std::uint16_t CountLong = 0;
  std::uint16_t CountULong = 0;
  std::uint16_t CountFloat = 0;
  std::uint16_t CountDouble = 0;
  std::uint16_t CountString = 0;

  SavableArray<std::uint16_t> IntIds = MakeSavableArray<std::uint16_t>();
  SavableArray<std::int32_t> Ints = MakeSavableArray<std::int32_t>();
  SavableArray<std::uint16_t> UIntIds = MakeSavableArray<std::uint16_t>();
  SavableArray<std::uint32_t> UInts = MakeSavableArray<std::uint32_t>();
  SavableArray<std::uint16_t> LongIds = MakeSavableArray<std::uint16_t>();
  SavableArray<std::int64_t> Longs = MakeSavableArray<std::int64_t>();
  SavableArray<std::uint16_t> ULongIds = MakeSavableArray<std::uint16_t>();
  SavableArray<std::uint64_t> ULongs = MakeSavableArray<std::uint64_t>();
  SavableArray<std::uint16_t> FloatIds = MakeSavableArray<std::uint16_t>();
  SavableArray<float> Floats = MakeSavableArray<float>();
  SavableArray<std::uint16_t> DoubleIds = MakeSavableArray<std::uint16_t>();
  SavableArray<double> Doubles = MakeSavableArray<double>();
  SavableArray<std::uint16_t> StringIds = MakeSavableArray<std::uint16_t>();
  SavableArray<std::string> Strings = MakeSavableArray<std::string>();
};

// Same counts and same array contents (not the same array objects).
bool operator==(const DataSource& a, const DataSource& b);

}  // namespace framework
