#pragma once
// A reader of one value type over a save file. All readers of one file share its
// LittleEndianReader.
namespace framework {

template <class T>
class IByteReader {
 public:
  virtual ~IByteReader() = default;
  virtual T Read() = 0;
  virtual bool IsAbleToRead() const = 0;
};

}  // namespace framework
