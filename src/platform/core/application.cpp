/*
 * Checks that an address is http or https, then hands it to the installed opener or logs it.
 */
#include "platform/core/application.h"

#include <cctype>

#include "platform/core/log.h"

namespace engine {

bool Application::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) {
      return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
        return false;
      }
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) {
    return false;
  }
  for (char c : url) {  // no spaces or control characters: one clean argument
    // Without the cast, UTF-8 bytes from 0x80 up could be negative and count as control
    // characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      return false;
    }
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open a non-web address: " + std::string(url));
    return false;
  }
  std::string address(url);
  if (!_opener) {
    Log::Info("Open URL: " + address);
    return true;
  }
  _opener(address);
  return true;
}

}  // namespace engine
