#pragma once
#include <string>
#include <vector>

namespace app {
// Writes RGBA rows (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba);
}  // namespace app
