#pragma once
// Strict reading of the game's JSON files (scenes, prefabs, assets, build list, demo tracks, game
// settings). Besides the grammar it refuses what JSON allows but a hand-edited data file should
// never hold: the same key twice in one object (the last would silently win), nesting past a
// limit (the readers and the error messages walk documents recursively), more objects and
// arrays or a longer text than a limit allows, numbers out of range, and, where asked, keys
// reserved for the readers themselves ("__..."). Every refusal is one JsonError whose message
// names the file and the line and column, and the path inside the document where the grammar was
// fine. The document is built through the parser's event interface, so parsing takes time linear
// in the text and every limit stops the parse where it is crossed.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct JsonLimits {
  int MaxDepth = 64;                        // arrays and objects inside each other
  bool RefuseReservedKeys = false;          // keys starting with "__"
  bool QuoteInput = true;                   // false: messages never repeat the file's text
  std::size_t MaxContainers = 1u << 20;     // objects and arrays in the whole document
  std::size_t MaxStringLength = 64u << 10;  // bytes of one text or key
};

// Throws JsonError: "file: line L, column C: message" (or "file: line L, column C: path: ...").
nlohmann::json ParseJsonDocument(std::string_view text, const std::string& file,
                                 JsonLimits limits = {});

// A value as a short text for messages: never throws, never longer than about 60 characters.
std::string ShortJson(const nlohmann::json& value);

// A whole number of `value` within [lo, hi]; false for anything else (fractions, texts, out of
// range, unsigned values past the signed range).
bool JsonWholeNumber(const nlohmann::json& value, long long lo, long long hi, long long& out);

}  // namespace engine
