#pragma once
// The SDL2 window with its OpenGL 3.3 core context, portrait and sized to fit the display unless
// given a size, resizable to any shape: the layout takes the window's shape (the reference
// 1080x1920 grown along one side) and fills it with no bars. Mouse and touch drive the engine's
// primary pointer through the EventMapper. Under the offscreen video
// driver (no display; EGL) the window is hidden and everything else works the same.
#include <string>

#include "app/desktop/event_mapper.h"
#include "app/render/surface.h"
#include "platform/core/input.h"
#include "platform/render/viewport_fit.h"

struct SDL_Window;
union SDL_Event;

namespace app {

struct WindowOptions {
  int LayoutWidth = 1080;  // the reference layout the window's layout grows from
  int LayoutHeight = 1920;
  int Width = 0;  // the window's size in points; 0: the reference fitted to the display
  int Height = 0;
  bool Offscreen = false;  // use SDL's offscreen driver (set before SDL starts)
  bool Vsync = true;
  std::string Title = "Buoyline";
};

class GameWindow final : public Surface {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False (with `error`) when SDL, the window or the GL context cannot be made.
  bool Open(const WindowOptions& options, std::string& error);
  // Hands pending events to `input`; false once the window was asked to close.
  bool PumpEvents(engine::Input& input);
  void Swap();
  void SetVsync(bool on);

  // The layout follows the window's size; the runner hands it to the engine's screen.
  const engine::ViewportFit& Fit() const { return _events.Fit(); }
  engine::ViewportRect Viewport() const override;
  void DrawableSize(int& width, int& height) const override;
  std::string Renderer() const { return _renderer; }
  // Mesa's llvmpipe or softpipe, or SwiftShader: GL drawn by the CPU.
  bool IsSoftwareRenderer() const;

 private:
  void HandleEvent(const SDL_Event& event, engine::Input& input, bool& running);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _sdlStarted = false;
  void FollowWindowSize();

  EventMapper _events;
  int _referenceWidth = 1080, _referenceHeight = 1920;
  std::string _renderer;
};

}  // namespace app
