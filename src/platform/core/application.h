#pragma once
// Application-wide settings and services: frame rate target, shadows, opening web addresses.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

class Application {
 public:
  int TargetFrameRate() const { return _targetFrameRate; }  // -1: the platform's default
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  ShadowQuality Shadows() const { return _shadows; }
  void SetShadows(ShadowQuality q) { _shadows = q; }

  // Opens an http or https address in the browser. Anything else is refused with a warning.
  // The address goes to the front-end's opener as one argument, never through a shell; without
  // an opener (headless) it is only logged. Returns whether it was handed on.
  bool OpenURL(std::string_view url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { _opener = std::move(opener); }
  static bool IsWebAddress(std::string_view url);

 private:
  int _targetFrameRate = -1;
  ShadowQuality _shadows = ShadowQuality::All;
  std::function<void(const std::string&)> _opener;
};

// How far in from each edge of the screen the part a player can see and touch freely begins
// (a phone's notch, rounded corners, the home bar), in screen pixels. The front end fills it
// (the browser from env(safe-area-inset-*)); a root canvas that asks for it lays its children
// out inside it.
struct ScreenInsets {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The screen in the engine's pixels (origin bottom-left, y up). A front end that fills its window
// gives it the window's shape, never smaller than 1080x1920 (the size the UI is designed for).
struct Screen {
  int Width = 1080;
  int Height = 1920;
  ScreenInsets SafeInsets;
};

}  // namespace engine
