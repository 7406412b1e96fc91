#pragma once
// The save file: seven sections (int, unsigned int, long, unsigned long, float, double, string),
// each a 16-bit count, the values, then the 16-bit ids, all little-endian; zero-padded to 256
// times a power of two. Bytes after the string section are ignored when reading.
#include <cstdint>
#include <span>
#include <vector>

#include "template/savable/data_source.h"

namespace framework {

class SaveFileFormat {
 public:
  // Fills the seven tables of `dataSource` from `bytes`. Throws SaveFileError when an int or a
  // string's characters are cut off; other short values read as 0.
  static DataSource Read(std::span<const std::uint8_t> bytes, DataSource dataSource = {});
  // The whole file for `dataSource`, content and zero tail.
  static std::vector<std::uint8_t> Write(const DataSource& dataSource);
};

}  // namespace framework
