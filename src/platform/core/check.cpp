/*
 * Reports a failed check to the log and to stderr, then aborts the process, so CheckFailed never
 * returns.
 */
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace engine::detail {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  std::string text = std::string("check failed: ") + message + " (" + condition + ") at " + file +
                     ":" + std::to_string(line);
  Log::SetEcho(false);
  Log::Error(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  // Flushed by hand because abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
