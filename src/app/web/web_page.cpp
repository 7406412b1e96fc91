#include "app/web/web_page.h"

#include <cstdlib>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The page's side, in JavaScript.
// clang-format off
// The store's protocol (which tab writes, what happens without storage) is in web_store.js.
EM_JS(void, buoyline_open_storage, (const char* folder), {
  Module.buoyStore.open(UTF8ToString(folder), function(persistent) {
    _buoyline_storage_opened(persistent);
  });
});

EM_JS(void, buoyline_sync_storage, (), {
  Module.buoyStore.sync();
});

EM_JS(void, buoyline_attach_pause, (), {
  Module.buoyStore.attach();
});

EM_JS(void, buoyline_open_in_new_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

EM_JS(void, buoyline_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});

// Returns a heap buffer that the caller must free. The extra byte holds the terminating zero,
// which lengthBytesUTF8 leaves out.
EM_JS(char*, buoyline_query_parameter, (const char* name), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (v === null) v = "";
  else if (v === "") v = '1';
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void buoyline_storage_opened(int persistent);
extern "C" EMSCRIPTEN_KEEPALIVE void buoyline_page_paused(int paused);

namespace app::web_page {
namespace {

// A function-local static is built on first use, so it does not depend on initialisation order
// between source files.
std::function<void(bool)>& StorageReady() {
  static std::function<void(bool)> ready;
  return ready;
}

std::function<void(bool)>& VisibilityChanged() {
  static std::function<void(bool)> changed;
  return changed;
}

std::function<void()>& Blurred() {
  static std::function<void()> blurred;
  return blurred;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  if (Blurred()) {
    Blurred()();
  }
  return false;
}

}  // namespace

void OpenStorage(std::function<void(bool)> ready) {
  StorageReady() = std::move(ready);
  buoyline_open_storage(kDataFolder);
}

void SyncStorage() { buoyline_sync_storage(); }

void OpenInNewTab(const std::string& url) { buoyline_open_in_new_tab(url.c_str()); }

void Vibrate(int milliseconds) { buoyline_vibrate(milliseconds); }

std::string QueryParameter(const std::string& name) {
  char* value = buoyline_query_parameter(name.c_str());
  std::string out = value ? value : "";
  std::free(value);
  return out;
}

void OnVisibility(std::function<void(bool)> changed, std::function<void()> blurred) {
  VisibilityChanged() = std::move(changed);
  Blurred() = std::move(blurred);
  buoyline_attach_pause();
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, OnBlur);
}

}  // namespace app::web_page

extern "C" EMSCRIPTEN_KEEPALIVE void buoyline_storage_opened(int persistent) {
  // The slot is emptied before the call, so a callback runs at most once and may itself open
  // storage again.
  if (auto ready = std::exchange(app::web_page::StorageReady(), nullptr)) {
    ready(persistent != 0);
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void buoyline_page_paused(int paused) {
  if (app::web_page::VisibilityChanged()) {
    app::web_page::VisibilityChanged()(paused != 0);
  }
}
