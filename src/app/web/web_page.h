#pragma once
// What the page offers the game besides the canvas: the browser's storage for the player's data,
// opening addresses in a new tab, the vibration motor, and the tab's visibility.
#include <functional>
#include <string>

namespace app {

namespace web_page {

// The folder (IndexedDB through emscripten's file system) that keeps the preferences and the
// save store between visits.
constexpr const char* kDataFolder = "/buoyline";

// Mounts the data folder and reads it from the browser's storage; `ready` runs once it holds
// what was stored (or nothing, on a first visit), with false where the browser has or gives no
// storage: the game then plays from memory and the page says so once.
void OpenStorage(std::function<void(bool persistent)> ready);
// Copies the data folder to the browser's storage. A call while a copy runs makes one more copy
// after it, so the last write always lands.
void SyncStorage();

// Opens an address in a new tab, without giving it a handle on this page.
void OpenInNewTab(const std::string& url);
// A short vibration, where the device has a motor.
void Vibrate(int milliseconds);
// The page's query parameter `name` ("" when absent, "1" when given without a value).
std::string QueryParameter(const std::string& name);
// Calls `changed(paused)` when the game must stand still (the tab is hidden, or another tab
// holds the store) or may go on, and once right away with the current state; `blurred` when the
// page loses focus. On a pause the game writes what it holds and syncs: the store is handed on
// after that write.
void OnVisibility(std::function<void(bool hidden)> changed, std::function<void()> blurred);

}  // namespace web_page

}  // namespace app
