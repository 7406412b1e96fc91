#pragma once
// The one error a store's file raises to its caller: the file exists but cannot be read, or its
// data ends inside a value the reader cannot do without (an int, a string's characters). The
// message names the file or the byte offset.
#include <stdexcept>
#include <string>

namespace framework {

class SaveFileError : public std::runtime_error {
 public:
  explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace framework
