// Any bytes as a save file: the reader either reads them or fails with SaveFileError, and what it
// reads writes back to bytes that read and write again to the very same bytes. The bytes are
// compared rather than the tables: a NaN float never equals itself.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "template/savable/save_file_error.h"
#include "template/savable/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  framework::DataSource first;
  try {
    first = framework::SaveFileFormat::Read(std::span<const std::uint8_t>(data, size));
  } catch (const framework::SaveFileError&) {
    return 0;
  }
  const auto rewritten = framework::SaveFileFormat::Write(first);
  const auto again = framework::SaveFileFormat::Write(framework::SaveFileFormat::Read(rewritten));
  if (again != rewritten) {
    std::abort();
  }
  return 0;
}
