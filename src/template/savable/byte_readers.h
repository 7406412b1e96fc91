#pragma once
// The eight value readers of the save file. A reader that is not able to read yields 0 (or the
// empty string) and consumes nothing, so a file that ends early reads as defaults; the int reader
// is the exception and fails with SaveFileError instead, as does a string whose characters run
// past the end.
#include <cstdint>
#include <string>

#include "template/savable/i_byte_reader.h"
#include "template/savable/little_endian_reader.h"

namespace framework {

template <class T>
class FixedSizeReader : public IByteReader<T> {
 public:
  explicit FixedSizeReader(LittleEndianReader& reader) : _reader(reader) {}
  T Read() override { return IsAbleToRead() ? _reader.Read<T>() : T{}; }
  bool IsAbleToRead() const override { return _reader.HasBytes(sizeof(T)); }

 protected:
  LittleEndianReader& _reader;
};

class UShortReader final : public FixedSizeReader<std::uint16_t> {
  using FixedSizeReader::FixedSizeReader;
};

class IntReader final : public FixedSizeReader<std::int32_t> {
 public:
  using FixedSizeReader::FixedSizeReader;
  // Reads without asking: an int that is not there is an error.
  std::int32_t Read() override { return _reader.Read<std::int32_t>(); }
};

class UIntReader final : public FixedSizeReader<std::uint32_t> {
  using FixedSizeReader::FixedSizeReader;
};

class LongReader final : public FixedSizeReader<std::int64_t> {
  using FixedSizeReader::FixedSizeReader;
};

class ULongReader final : public FixedSizeReader<std::uint64_t> {
  using FixedSizeReader::FixedSizeReader;
};

class FloatReader final : public FixedSizeReader<float> {
  using FixedSizeReader::FixedSizeReader;
};

class DoubleReader final : public FixedSizeReader<double> {
  using FixedSizeReader::FixedSizeReader;
};

class StringReader final : public IByteReader<std::string> {
 public:
  explicit StringReader(LittleEndianReader& reader) : _reader(reader) {}
  std::string Read() override { return IsAbleToRead() ? _reader.ReadString() : std::string(); }
  bool IsAbleToRead() const override { return _reader.HasBytes(1); }

 private:
  LittleEndianReader& _reader;
};

}  // namespace framework
