#include "platform/core/json_document.h"

#include <cctype>
#include <cstddef>
#include <iterator>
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
  bool AtKey = false;  // the parser has just read a key or text: point at its opening quote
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

// Where the parser is inside the document, for paths.
struct Frame {
  bool IsObject = false;
  std::string Key;        // objects: the key whose value is being read
  std::size_t Index = 0;  // arrays: the index of the value being read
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

// Builds the document from the parser's events, refusing what the limits forbid the moment it
// is read. (A parse callback would make nlohmann re-scan a parent at every object end: quadratic
// in an array of objects.)
class CheckedBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit CheckedBuilder(const JsonLimits& limits) : _limits(limits) {}

  json Root;
  // The parser's refusal, if any: where and what.
  bool Failed = false;
  std::size_t ErrorByte = 0;
  int ErrorId = 0;
  std::string ErrorWhat;

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool binary(binary_t&) { return Put(nullptr); }  // JSON text never holds binary values
  bool string(string_t& v) {
    CheckLength(v, false);
    return Put(std::move(v));
  }
  bool start_object(std::size_t) { return Open(json::value_t::object); }
  bool start_array(std::size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& k) {
    CheckLength(k, true);
    json& object = *_open.back();
    if (object.contains(k)) {
      throw Refusal{PathOf(_frames, _frames.size() - 1) + ": the key \"" + k + "\" is given twice",
                    true};
    }
    if (_limits.RefuseReservedKeys && k.rfind("__", 0) == 0) {
      throw Refusal{PathOf(_frames, _frames.size() - 1) + ": the key \"" + k +
                        "\" is reserved for the loader",
                    true};
    }
    _frames.back().Key = k;
    _slot = &object[std::move(k)];
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    Failed = true;
    ErrorByte = position;
    ErrorId = e.id;
    ErrorWhat = e.what();
    return false;
  }

 private:
  template <class V>
  json* Place(V&& v) {
    if (_open.empty()) {
      Root = json(std::forward<V>(v));
      return &Root;
    }
    json& top = *_open.back();
    if (top.is_array()) {
      _frames.back().Index = top.size();
      top.emplace_back(std::forward<V>(v));
      return &top.back();
    }
    *_slot = json(std::forward<V>(v));
    return _slot;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(json::value_t kind) {
    if (static_cast<int>(_open.size()) >= _limits.MaxDepth) {
      throw Refusal{"nested deeper than " + std::to_string(_limits.MaxDepth) + " levels"};
    }
    if (++_containers > _limits.MaxContainers) {
      if (!_open.empty() && _open.back()->is_array()) {
        _frames.back().Index = _open.back()->size();
      }
      throw Refusal{PathOf(_frames, _frames.size()) + ": more than " +
                    std::to_string(_limits.MaxContainers) +
                    " objects and arrays (the limit of one file)"};
    }
    json* made = Place(kind);
    _open.push_back(made);
    _frames.push_back({kind == json::value_t::object, {}, 0});
    return true;
  }
  bool Close() {
    _open.pop_back();
    _frames.pop_back();
    return true;
  }
  void CheckLength(const string_t& text, bool isKey) {
    if (text.size() > _limits.MaxStringLength) {
      if (!isKey && !_open.empty() && _open.back()->is_array()) {
        _frames.back().Index = _open.back()->size();
      }
      throw Refusal{PathOf(_frames, isKey ? _frames.size() - 1 : _frames.size()) + ": a " +
                        (isKey ? "key" : "text") + " longer than " +
                        std::to_string(_limits.MaxStringLength) + " bytes (the limit of one text)",
                    true};
    }
  }

  const JsonLimits& _limits;
  std::vector<json*> _open;  // the objects and arrays being read, outermost first
  std::vector<Frame> _frames;
  json* _slot = nullptr;  // where the value after the last key goes
  std::size_t _containers = 0;
};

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
  const std::string head = file + ": ";
  const CountingIterator first{text.data(), &furthest};
  const CountingIterator last{text.data() + text.size(), nullptr};
  CheckedBuilder builder(limits);
  try {
    if (json::sax_parse(first, last, &builder)) {
      return std::move(builder.Root);
    }
  } catch (const Refusal& r) {
    const auto offset = static_cast<std::size_t>(furthest - text.data());
    const std::size_t at = r.AtKey ? TokenStart(text, offset, true) : (offset > 0 ? offset - 1 : 0);
    throw JsonError(head + LineColumn(text, at) + ": " + r.Message);
  }
  if (builder.ErrorId == 406) {
    // Out-of-range numbers (1e400): name where the parser was, at the number's start.
    const auto offset = static_cast<std::size_t>(furthest - text.data());
    const std::size_t at = TokenStart(text, offset > 0 ? offset - 1 : 0, false);
    throw JsonError(head + LineColumn(text, at) + ": a number out of range" +
                    (limits.QuoteInput ? " (" + Reason(builder.ErrorWhat) + ")" : std::string()));
  }
  const std::size_t offset = builder.ErrorByte > 0 ? builder.ErrorByte - 1 : 0;
  std::string reason = Reason(builder.ErrorWhat);
  if (!limits.QuoteInput) {
    reason = reason.substr(0, reason.find("; last read"));
    throw JsonError(head + LineColumn(text, offset) + ": broken JSON: " + reason);
  }
  const std::string word = WordAt(text, offset);
  if (IsNotANumberWord(word)) {
    throw JsonError(head + LineColumn(text, offset) + ": \"" + word +
                    "\" is not a number JSON can hold (numbers must be finite)");
  }
  throw JsonError(head + LineColumn(text, offset) + ": broken JSON: " + reason);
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
