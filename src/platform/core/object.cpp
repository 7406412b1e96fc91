/*
 * Numbers engine objects, gives them a liveness token and makes type names readable for messages.
 */
#include "platform/core/object.h"

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _token(std::make_shared<int>(0)), _instanceId(nextInstanceId++) {}
Object::~Object() = default;

std::string Object::TypeName() const { return Demangle(typeid(*this).name()); }

std::string Demangle(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // A failed demangle falls back to the raw name; free accepts the null pointer it leaves.
  std::string out = (status == 0 && readable) ? readable : mangled;
  std::free(readable);
  return out;
}

}  // namespace engine
