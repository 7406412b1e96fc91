/*
 * Parses JSON text under stricter rules than the library's own and reports parse failures as a
 * JsonError naming file, line and column. A parser callback keeps a stack of open containers to
 * refuse deep nesting, repeated keys and, if asked, reserved keys, while the iterator records how
 * far reading has gone so the place can be found afterwards. Two separate helpers shorten a value
 * to brief text and read a whole number within bounds.
 */
#include "platform/core/json_document.h"

#include <cctype>
#include <cstddef>
#include <iterator>
#include <set>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

// An input iterator over the text that tells how far the parser has read, so that refusals made
// while parsing (a repeated key, the depth) can name their line and column.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* At = nullptr;
  // Points at a position kept outside the iterator, because the parser works on copies and their
  // progress must reach the caller.
  const char** Furthest = nullptr;

  reference operator*() const { return *At; }
  CountingIterator& operator++() {
    ++At;
    if (Furthest && At > *Furthest) {
      *Furthest = At;
    }
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  // C++20 rewrites a != b through this.
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
    return a.At == b.At;
  }
};

std::string LineColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A refusal raised inside the parser's callback; turned into a JsonError with the place.
struct Refusal {
  std::string Message;
  bool AtKey = false;  // the parser has just read a key: point at its opening quote
};

// Back from the parser's position to the start of the token it refused.
std::size_t TokenStart(std::string_view text, std::size_t offset, bool key) {
  offset = std::min(offset, text.size());
  if (key) {
    // For {"ab" read up to offset 5, the closing quote is at 4 and the opening one at 1.
    const std::size_t close = offset > 0 ? text.rfind('"', offset - 1) : std::string_view::npos;
    const std::size_t open =
        close == std::string_view::npos || close == 0 ? close : text.rfind('"', close - 1);
    return open == std::string_view::npos ? offset : open;
  }
  while (offset > 0 &&
         std::string_view("0123456789+-.eE").find(text[offset - 1]) != std::string_view::npos) {
    --offset;
  }
  return offset;
}

// Where the parser is inside the document, for paths and repeated keys.
struct Frame {
  bool IsObject = false;
  std::set<std::string> Keys;
  std::string Key;
  std::size_t Index = 0;
};

std::string PathOf(const std::vector<Frame>& frames, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count && i < frames.size(); ++i) {
    if (frames[i].IsObject) {
      path += (path.empty() ? "" : ".") + frames[i].Key;
    } else {
      path += "[" + std::to_string(frames[i].Index) + "]";
    }
  }
  return path.empty() ? "(top level)" : path;
}

// The word the parser stopped in ("NaN", "Infinity", "tru").
std::string WordAt(std::string_view text, std::size_t offset) {
  // Steps back first, since the parser may stop inside a word: for -Infinity it halts at the I,
  // and the sign is still included.
  std::size_t start = std::min(offset, text.size());
  while (start > 0 &&
         (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '-' ||
          text[start - 1] == '+' || text[start - 1] == '.')) {
    --start;
  }
  std::size_t end = start;
  while (end < text.size() && end - start < 24 &&
         (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
          text[end] == '+' || text[end] == '.')) {
    ++end;
  }
  return std::string(text.substr(start, end - start));
}

bool IsNotANumberWord(std::string word) {
  for (char& c : word) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    word.erase(0, 1);
  }
  return word.rfind("nan", 0) == 0 || word.rfind("inf", 0) == 0;
}

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " head.
std::string Reason(const std::string& what) {
  // Errors without a position, such as a number overflow, have no column part and are cut after
  // the bracket instead.
  const std::size_t column = what.find("column ");
  if (column != std::string::npos) {
    const std::size_t colon = what.find(": ", column);
    if (colon != std::string::npos) {
      return what.substr(colon + 2);
    }
  }
  const std::size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

json ParseJsonDocument(std::string_view text, const std::string& file, JsonLimits limits) {
  const char* furthest = text.data();
  std::vector<Frame> frames;
  auto completed = [&frames] {
    // Index counts finished elements, so it is also the index of the one being read; objects use
    // Key instead.
    if (!frames.empty() && !frames.back().IsObject) {
      ++frames.back().Index;
    }
  };
  json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // Depth is 0 for the outermost container, so a limit of 2 admits two levels and refuses
        // the third.
        if (depth >= limits.MaxDepth) {
          throw Refusal{"nested deeper than " + std::to_string(limits.MaxDepth) + " levels"};
        }
        frames.push_back({event == json::parse_event_t::object_start, {}, {}, 0});
        break;
      case json::parse_event_t::key: {
        const std::string key = parsed.get<std::string>();
        Frame& frame = frames.back();
        // The path stops one frame short because the innermost frame still holds its previous key:
        // the repeat in {"a":[0,{"b":1,"b":2}]} is reported at a[1].
        if (!frame.Keys.insert(key).second) {
          throw Refusal{
              PathOf(frames, frames.size() - 1) + ": the key \"" + key + "\" is given twice", true};
        }
        if (limits.RefuseReservedKeys && key.rfind("__", 0) == 0) {
          throw Refusal{PathOf(frames, frames.size() - 1) + ": the key \"" + key +
                            "\" is reserved for the loader",
                        true};
        }
        frame.Key = key;
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // Popped first, so that the closed container counts as an element of its parent array.
        frames.pop_back();
        completed();
        break;
      case json::parse_event_t::value:
        completed();
        break;
    }
    return true;
  };
  const std::string head = file + ": ";
  const CountingIterator first{text.data(), &furthest};
  const CountingIterator last{text.data() + text.size(), nullptr};
  try {
    return json::parse(first, last, check);
  } catch (const Refusal& r) {
    // The furthest position is one past the last character read, so a depth refusal steps back one
    // to point at the bracket itself.
    const auto offset = static_cast<std::size_t>(furthest - text.data());
    const std::size_t at = r.AtKey ? TokenStart(text, offset, true) : (offset > 0 ? offset - 1 : 0);
    throw JsonError(head + LineColumn(text, at) + ": " + r.Message);
  } catch (const json::parse_error& e) {
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    const std::string word = WordAt(text, offset);
    if (!limits.QuoteInput) {
      std::string reason = Reason(e.what());
      // The library quotes the input after this marker; when the marker is absent, find returns
      // npos and the whole reason stays.
      reason = reason.substr(0, reason.find("; last read"));
      throw JsonError(head + LineColumn(text, offset) + ": broken JSON: " + reason);
    }
    if (IsNotANumberWord(word)) {
      throw JsonError(head + LineColumn(text, offset) + ": \"" + word +
                      "\" is not a number JSON can hold (numbers must be finite)");
    }
    throw JsonError(head + LineColumn(text, offset) + ": broken JSON: " + Reason(e.what()));
  } catch (const json::exception& e) {
    // Out-of-range numbers (1e400) are reported without a byte: name where the parser was.
    const auto offset = static_cast<std::size_t>(furthest - text.data());
    // The parser reads one character past a number to find its end: in [1e400] that is the bracket
    // at offset 6, and stepping back over the number reaches 1.
    const std::size_t at = TokenStart(text, offset > 0 ? offset - 1 : 0, false);
    const std::string reason = e.id == 406 ? "a number out of range" : Reason(e.what());
    throw JsonError(head + LineColumn(text, at) + ": " + reason +
                    (limits.QuoteInput ? " (" + Reason(e.what()) + ")" : std::string()));
  }
}

std::string ShortJson(const json& value) {
  std::string text;
  try {
    // Invalid UTF-8 is replaced rather than thrown on, so such a value still yields readable text.
    text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const std::exception&) {
    text = value.type_name();
  }
  if (text.size() > 60) {
    text = text.substr(0, 57) + "...";
  }
  return text;
}

bool JsonWholeNumber(const json& value, long long lo, long long hi, long long& out) {
  // Tested first because is_number_integer is true for unsigned values too, and reading one above
  // the long long range as signed would change its value.
  if (value.is_number_unsigned()) {
    const auto u = value.get<unsigned long long>();
    // A negative hi cast to unsigned would become huge and let everything through.
    if (hi < 0 || u > static_cast<unsigned long long>(hi)) {
      return false;
    }
    out = static_cast<long long>(u);
    // A value below lo has already been written to out here, so out counts only when the result is
    // true.
    return out >= lo;
  }
  // Floating-point values are refused even when whole, such as 5.0.
  if (!value.is_number_integer()) {
    return false;
  }
  const auto n = value.get<long long>();
  if (n < lo || n > hi) {
    return false;
  }
  out = n;
  return true;
}

}  // namespace engine
