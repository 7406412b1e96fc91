#include "app/desktop/game_window.h"

#include <cstdlib>

#include <SDL.h>

#include "app/desktop/key_map.h"
#include "app/render/gl.h"

namespace app {

GameWindow::~GameWindow() {
  if (_context) {
    SDL_GL_DeleteContext(_context);
  }
  if (_window) {
    SDL_DestroyWindow(_window);
  }
  if (_sdlStarted) {
    SDL_Quit();
  }
}

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
  if (options.Offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return false;
  }
  _sdlStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // for drawing straight into the window

  _fit.LayoutWidth = options.LayoutWidth;
  _fit.LayoutHeight = options.LayoutHeight;
  int width = options.LayoutWidth, height = options.LayoutHeight;
  SDL_Rect usable{};
  if (!options.Offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    engine::ViewportFit::FitWindow(options.LayoutWidth, options.LayoutHeight, usable.w * 95 / 100,
                                   usable.h * 95 / 100, width, height);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  }
  _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (!_window) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GetWindowSize(_window, &_fit.WindowWidth, &_fit.WindowHeight);
  SetVsync(options.Vsync);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _renderer = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  return true;
}

bool GameWindow::IsSoftwareRenderer() const {
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (_renderer.find(name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void GameWindow::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void GameWindow::Swap() { SDL_GL_SwapWindow(_window); }

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(_window, &width, &height);
}

engine::ViewportRect GameWindow::Viewport() const {
  int w = 0, h = 0;
  DrawableSize(w, h);
  return _fit.Viewport(w, h);
}

engine::Vector2 GameWindow::ToScreen(float windowX, float windowY) const {
  engine::ViewportFit::Point p = _fit.WindowToScreen(windowX, windowY);
  return {p.x, p.y};
}

bool GameWindow::PumpEvents(engine::Input& input) {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event, input, running);
  }
  return running;
}

void GameWindow::HandleEvent(const SDL_Event& e, engine::Input& input, bool& running) {
  switch (e.type) {
    case SDL_QUIT:
      running = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_GetWindowSize(_window, &_fit.WindowWidth, &_fit.WindowHeight);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          _finger < 0) {
        _mouseDown = true;
        input.QueuePointerDown(
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && _finger < 0) {
        input.QueuePointerMove(
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
        _mouseDown = false;
        input.QueuePointerUp(
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      if (_finger < 0 && !_mouseDown) {
        _finger = static_cast<long long>(e.tfinger.fingerId);
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerDown({p.x, p.y});
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerMove({p.x, p.y});
      }
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
        _finger = -1;
        auto p = _fit.TouchToScreen(e.tfinger.x, e.tfinger.y);
        input.QueuePointerUp({p.x, p.y});
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) {
        engine::KeyCode key = ToKeyCode(e.key.keysym.sym);
        if (key != engine::KeyCode::None) {
          e.type == SDL_KEYDOWN ? input.QueueKeyDown(key) : input.QueueKeyUp(key);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace app
