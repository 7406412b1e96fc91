// Buoyline in the browser: reads the player's stored data, then runs the game on the page's
// animation frames. `?level=N` starts at build index N; `?demo` plays the build's demo tracks
// through the finish screens as the window's --demo does, on fresh, unstored progress (for
// measuring), never touching the player's.
#include <charconv>
#include <cstdio>
#include <string>

#include <emscripten/emscripten.h>

#include "app/web/web_app.h"
#include "app/web/web_page.h"
#include "platform/sdk/haptics_sdk.h"
#include "template/savable/savable_thread.h"

namespace {

app::WebApp* gApp = nullptr;  // lives as long as the page
std::string gReply;           // the last answer of the test hook

void Frame(void* self) { static_cast<app::WebApp*>(self)->Frame(); }

int VibrationMs(engine::HapticImpact impact) {
  switch (impact) {
    case engine::HapticImpact::Light:
      return 10;
    case engine::HapticImpact::Medium:
      return 20;
    case engine::HapticImpact::Heavy:
      return 35;
  }
  return 10;
}

void ShowFailure(const std::string& why) {
  std::fprintf(stderr, "buoyline: %s\n", why.c_str());
  // clang-format off
  EM_ASM({
    var s = document.getElementById('status');
    if (s) { s.textContent = 'Buoyline cannot start: ' + UTF8ToString($0); s.hidden = false; }
  }, why.c_str());
  // clang-format on
}

void Start(app::WebOptions options, bool persistent) {
  options.PreferencesFile =
      std::string(persistent ? app::web_page::kDataFolder : "/tmp/buoyline") + "/preferences.txt";
  gApp = new app::WebApp(options);
  if (persistent) {
    gApp->OnStorageWrite = [] { app::web_page::SyncStorage(); };
  }
  std::string error;
  if (!gApp->Start(error)) {
    ShowFailure(error);
    return;
  }
  engine::Engine::Current().GetApplication().SetUrlOpener(
      [](const std::string& url) { app::web_page::OpenInNewTab(url); });
  engine::HapticsSdk::SetDevice(
      [](engine::HapticImpact impact) { app::web_page::Vibrate(VibrationMs(impact)); });
  app::web_page::OnVisibility(
      [](bool hidden) {
        gApp->SetHidden(hidden);
        if (hidden) {
          // The tab may never come back: what changed goes to the browser's storage now.
          framework::SavableThread::PumpAll(true);
          engine::Engine::Current().GetPreferences().Flush();  // no frame end will come
          if (gApp->OnStorageWrite) {
            gApp->OnStorageWrite();
          }
        }
      },
      [] { gApp->ReleasePointer(); });
  emscripten_set_main_loop_arg(Frame, gApp, 0, false);
}

}  // namespace

// The page's read-only hook for tests and measurements (window.buoyline in the page).
extern "C" EMSCRIPTEN_KEEPALIVE const char* buoyline_state() {
  gReply = gApp ? gApp->StateJson() : "{\"started\":false}";
  return gReply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* buoyline_point(const char* path, float dx, float dy,
                                                           float dz) {
  float x = 0, y = 0;
  if (!gApp || !path || !gApp->CssPointOf(path, {dx, dy, dz}, x, y)) {
    return "null";
  }
  char text[64];
  std::snprintf(text, sizeof text, "[%.2f,%.2f]", x, y);
  gReply = text;
  return gReply.c_str();
}

int main() {
  app::WebOptions options;
  options.Demo = !app::web_page::QueryParameter("demo").empty();
  const std::string level = app::web_page::QueryParameter("level");
  int value = -1;
  if (!level.empty() &&
      std::from_chars(level.data(), level.data() + level.size(), value).ec == std::errc()) {
    options.Level = value;
  }
  if (options.Demo) {
    Start(options, false);
  } else {
    app::web_page::OpenStorage([options](bool persistent) { Start(options, persistent); });
  }
  return 0;  // the page keeps running the frames
}
