#pragma once
// The game executable for tests that run it as a player would: $BUOYLINE_EXE, else
// <build>/src/app/buoyline above the running test. Empty when there is none.
#include <filesystem>

namespace testing_support {
std::filesystem::path GameExecutable();
}  // namespace testing_support
