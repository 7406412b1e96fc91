// Shipped levels changed the way an editor (or a careless hand) would: values swapped for odd
// ones, keys dropped, objects copied, names repeated. The input is a level's JSON text; the
// mutator parses it, changes a few nodes and writes it back, so the fuzzer explores near the
// real levels rather than in broken syntax. Seed corpus: levels/scenes/*.json.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max);

namespace {

using json = nlohmann::json;

// Every value of the document, parents before children.
void Collect(json& node, std::vector<json*>& out) {
  out.push_back(&node);
  if (node.is_object() || node.is_array()) {
    for (json& child : node) {
      Collect(child, out);
    }
  }
}

json OddValue(std::mt19937& rng) {
  switch (rng() % 16) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return 1e300;
    case 3:
      return -3e38;
    case 4:
      return 1e-45;
    case 5:
      return std::numeric_limits<std::int64_t>::max();
    case 6:
      return std::numeric_limits<std::uint64_t>::max();
    case 7:
      return "";
    case 8:
      return "./";
    case 9:
      return json::array();
    case 10:
      return json::object();
    case 11:
      return nullptr;
    case 12:
      return true;
    case 13:
      return json::array({0, 0, 0, 0});
    case 14:
      return "Untagged";
    default:
      return static_cast<int>(rng() % 64) - 8;
  }
}

void MutateOnce(json& doc, std::mt19937& rng) {
  std::vector<json*> nodes;
  Collect(doc, nodes);
  json& target = *nodes[rng() % nodes.size()];
  switch (rng() % 7) {
    case 0:  // replace a value
      if (&target != &doc) target = OddValue(rng);
      break;
    case 1:  // drop a key or an element
      if (target.is_object() && !target.empty()) {
        auto it = target.begin();
        std::advance(it, rng() % target.size());
        target.erase(it);
      } else if (target.is_array() && !target.empty()) {
        target.erase(target.begin() + static_cast<long>(rng() % target.size()));
      }
      break;
    case 2:  // copy an element (same names side by side, two components of a kind)
      if (target.is_array() && !target.empty() && target.size() < 64) {
        target.push_back(target[rng() % target.size()]);
      }
      break;
    case 3:  // a number nudged
      if (target.is_number()) {
        const double f[] = {-1, 0, 0.5, 2, 1e6, 1e7};
        target = target.get<double>() * f[rng() % 6];
      }
      break;
    case 4: {  // a value moved elsewhere
      json copy = *nodes[rng() % nodes.size()];
      if (&target != &doc && copy.dump().size() < 4096) target = std::move(copy);
      break;
    }
    case 5:  // a new key
      if (target.is_object()) {
        const char* keys[] = {"prefab", "children",  "components", "fields",
                              "object", "component", "operation",  "argument",
                              "asset",  "type",      "name",       "active",
                              "layer",  "rotation",  "scale",      "position"};
        target[keys[rng() % 16]] = OddValue(rng);
      }
      break;
    default:  // a text changed to another that exists in the levels
      if (target.is_string()) {
        const char* texts[] = {"Rope",
                               "Head",
                               "./Head",
                               "prefabs/rope.json",
                               "prefabs/boat.json",
                               "Rigidbody",
                               "BoxCollider",
                               "HookHandler",
                               "Pacient",
                               "Shark",
                               "configs/general.json",
                               "GeneralConfigs",
                               "Boat/Seat",
                               ".",
                               "Hook"};
        target = texts[rng() % 15];
      }
      break;
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  json doc = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  std::mt19937 rng(seed);
  const int rounds = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < rounds; ++i) {
    MutateOnce(doc, rng);
  }
  const std::string text = doc.dump();
  if (text.size() > maxSize) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Harness& h = fuzz::Harness::Get();
  const bool ok = h.LoadScene(std::string(reinterpret_cast<const char*>(data), size));
  if (!ok && engine::Log::Count(engine::LogLevel::Error) != 1) {
    std::abort();
  }
  return 0;
}
