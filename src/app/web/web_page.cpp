/*
 * Connects the C++ side to the page's JavaScript for storage, tabs, vibration, query parameters
 * and visibility. Opening storage is asynchronous: OpenStorage parks its callback, the script
 * mounts and reads the folder, then calls buoyline_storage_opened, which runs the callback.
 * Syncing does nothing until a mount has succeeded, because Module.buoySync is created only then.
 */
#include "app/web/web_page.h"

#include <cstdlib>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The page's side, in JavaScript.
// clang-format off
EM_JS(void, buoyline_open_storage, (const char* folder), {
  var dir = UTF8ToString(folder);
  FS.mkdir(dir);
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    console.warn('Buoyline: no browser storage, progress lasts this visit only', e);
    _buoyline_storage_opened(0);
    return;
  }
  Module.buoySync = {running: false, again: false, done: 0, failed: 0};
  FS.syncfs(true, function(err) {
    if (err) console.warn('Buoyline: the stored progress could not be read', err);
    _buoyline_storage_opened(err ? 0 : 1);
  });
});

// Copies never overlap. If three calls come in quick succession, the first starts a copy and the
// other two just set again, so two copies run in total.
EM_JS(void, buoyline_sync_storage, (), {
  var s = Module.buoySync;
  if (!s) return;
  if (s.running) { s.again = true; return; }
  s.running = true;
  var run = function() {
    FS.syncfs(false, function(err) {
      if (err) { s.failed++; console.warn('Buoyline: progress not stored', err); }
      else s.done++;
      // again is cleared before the next run, so a call made during that run can ask for another.
      if (s.again) { s.again = false; run(); } else s.running = false;
    });
  };
  run();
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

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (VisibilityChanged()) {
    VisibilityChanged()(e->hidden != 0);
  }
  return false;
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
  // Both callbacks are stored before the handlers are registered, so the first event already finds
  // them.
  VisibilityChanged() = std::move(changed);
  Blurred() = std::move(blurred);
  emscripten_set_visibilitychange_callback(nullptr, false, OnVisibilityChange);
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
