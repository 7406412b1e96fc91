#pragma once
// The one process-wide record of calls into the outside SDKs. Every SDK layer appends its calls
// here in the order they are made; tests read and clear it, and the headless runner can have each
// call printed as a line or appended to a file as one JSON object per line. Memory keeps only the
// newest Capacity calls (a game that runs for hours must not grow); the line and JSON outputs
// get every call. Thread-safe.
//
// Line form:  Publisher.LevelStart(level=3, attempt=1, score=none)
// JSON form:  {"sdk":"Publisher","call":"LevelStart",
//              "args":{"level":"3","attempt":"1","score":"none"}}   (on one line)
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/sdk_argument.h"

namespace engine {

struct SdkCall {
  std::string Sdk;   // "Social", "Publisher", "Attribution", "GameAnalytics", "Haptics"
  std::string Name;  // the operation, "LevelStart"
  std::vector<SdkArgument> Arguments;

  // "Sdk.Name(arg=value, ...)"
  std::string Line() const;
  std::string JsonLine() const;
};

class SdkRecorder {
 public:
  static constexpr std::size_t Capacity = 1024;

  static void Record(std::string_view sdk, std::string_view name,
                     std::vector<SdkArgument> arguments = {});

  // Copies of the calls since the last Clear (at most the newest Capacity), oldest first.
  static std::vector<SdkCall> Calls();
  static std::vector<SdkCall> CallsOf(std::string_view sdk);
  static std::vector<std::string> Lines();
  // Calls whose line starts with `linePrefix` ("GameAnalytics.AddDesignEvent(").
  static std::size_t Count(std::string_view linePrefix);
  static void Clear();

  // Print each later call as a line to `out` (stdout, a test's tmpfile); nullptr stops it.
  // The stream stays the caller's.
  static void SetLineOutput(std::FILE* out);
  // Append each later call as a JSON line to `file`, created or emptied now; an empty path
  // stops it. Returns false (and logs an error) when the file cannot be opened.
  static bool SetJsonLinesFile(const std::filesystem::path& file);
};

}  // namespace engine
