/*
 * Converts between the record of seven tables and the bytes of the save file. Read and Write each
 * go through the tables in one fixed order, with a section helper for the part that is the same
 * for every type. Nothing in the bytes names a section, so the two orders must stay identical, and
 * the typed readers share one LittleEndianReader.
 */
#include "template/savable/save_file_format.h"

#include <algorithm>
#include <type_traits>

#include "template/savable/byte_readers.h"
#include "template/savable/growing_buffer.h"
#include "template/savable/savable_api_utils.h"

namespace framework {
namespace {

template <class T>
void ReadSection(UShortReader& shorts, IByteReader<T>& values, std::uint16_t& count,
                 SavableArray<std::uint16_t>& ids, SavableArray<T>& array) {
  // The count sizes both arrays, so they come out equally long. Two ints take 2 + 8 + 4 = 14
  // bytes: count, values, ids.
  count = shorts.Read();
  array = SavableAPIUtils::Create(count, values);
  ids = SavableAPIUtils::Create<std::uint16_t>(count, shorts);
}

// For a string this overload wins over the template below, because a non-template is preferred
// when both match equally well.
void WriteOne(GrowingBuffer& buffer, const std::string& value) { buffer.WriteString(value); }

template <class T>
void WriteOne(GrowingBuffer& buffer, T value) {
  buffer.WriteValue(value);
}

template <class T>
void WriteSection(GrowingBuffer& buffer, std::uint16_t count,
                  const SavableArray<std::uint16_t>& ids, const SavableArray<T>& array) {
  // A record whose count disagrees with its arrays is written as far as both arrays go.
  const auto written = static_cast<std::uint16_t>(
      std::min<std::size_t>({count, ids ? ids->size() : 0, array ? array->size() : 0}));
  // The reader trusts this number, so it must be what really follows: a count of 5 with 5 ids and
  // 3 values is written as 3.
  buffer.WriteValue(written);
  // Numbers have a fixed size and go out as one block, while strings vary in length and are
  // written one by one.
  if constexpr (std::is_arithmetic_v<T>) {
    buffer.WriteValues(array->data(), written);
  } else {
    for (std::uint16_t i = 0; i < written; ++i) {
      WriteOne(buffer, (*array)[i]);
    }
  }
  buffer.WriteValues(ids->data(), written);
}

}  // namespace

DataSource SaveFileFormat::Read(std::span<const std::uint8_t> bytes, DataSource d) {
  LittleEndianReader reader(bytes);
  UShortReader shorts(reader);
  IntReader ints(reader);
  UIntReader uints(reader);
  LongReader longs(reader);
  ULongReader ulongs(reader);
  FloatReader floats(reader);
  DoubleReader doubles(reader);
  StringReader strings(reader);
  // Reordering these calls, or changing a section's type, would misread existing files.
  ReadSection(shorts, ints, d.CountInts, d.IntIds, d.Ints);
  ReadSection(shorts, uints, d.CountUInts, d.UIntIds, d.UInts);
  ReadSection(shorts, longs, d.CountLong, d.LongIds, d.Longs);
  ReadSection(shorts, ulongs, d.CountULong, d.ULongIds, d.ULongs);
  ReadSection(shorts, floats, d.CountFloat, d.FloatIds, d.Floats);
  ReadSection(shorts, doubles, d.CountDouble, d.DoubleIds, d.Doubles);
  ReadSection(shorts, strings, d.CountString, d.StringIds, d.Strings);
  return d;
}

// An empty table still writes its count of 0, so an empty record has 14 bytes of content.
std::vector<std::uint8_t> SaveFileFormat::Write(const DataSource& d) {
  GrowingBuffer buffer;
  WriteSection(buffer, d.CountInts, d.IntIds, d.Ints);
  WriteSection(buffer, d.CountUInts, d.UIntIds, d.UInts);
  WriteSection(buffer, d.CountLong, d.LongIds, d.Longs);
  WriteSection(buffer, d.CountULong, d.ULongIds, d.ULongs);
  WriteSection(buffer, d.CountFloat, d.FloatIds, d.Floats);
  WriteSection(buffer, d.CountDouble, d.DoubleIds, d.Doubles);
  WriteSection(buffer, d.CountString, d.StringIds, d.Strings);
  return buffer.Release();
}

}  // namespace framework
