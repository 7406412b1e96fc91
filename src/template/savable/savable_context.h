#pragma once
#include <string>

namespace framework {

struct SavableContext {
  std::string SourceFilePath;  // the store's file
};

}  // namespace framework
