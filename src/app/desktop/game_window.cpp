#include "app/desktop/game_window.h"

#include <cstdlib>

#include <SDL.h>

#include "app/render/gl.h"

namespace app {

GameWindow::~GameWindow() {
  // Teardown is the reverse of creation, and each step checks its own handle, so an Open that
  // stopped halfway is cleaned up as well.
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

  _referenceWidth = options.LayoutWidth;
  _referenceHeight = options.LayoutHeight;
  int width = options.LayoutWidth, height = options.LayoutHeight;
  SDL_Rect usable{};
  if (options.Width > 0 && options.Height > 0) {
    width = options.Width;
    height = options.Height;
  } else if (!options.Offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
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
  FollowWindowSize();
  SetVsync(options.Vsync);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _renderer = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  return true;
}

void GameWindow::FollowWindowSize() {
  engine::ViewportFit& fit = _events.Fit();
  SDL_GetWindowSize(_window, &fit.WindowWidth, &fit.WindowHeight);
  fit.FillWindow(_referenceWidth, _referenceHeight);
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
  return _events.Fit().Viewport(w, h);
}

bool GameWindow::PumpEvents(engine::Input& input) {
  bool running = true;
  SDL_Event event;
  // The queue is drained even after a quit request; running is only ever set to false in the loop,
  // so later events can't undo it.
  while (SDL_PollEvent(&event)) {
    HandleEvent(event, input, running);
  }
  return running;
}

void GameWindow::HandleEvent(const SDL_Event& e, engine::Input& input, bool& running) {
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    FollowWindowSize();
  }
  if (!_events.Map(e, input)) {
    running = false;
  }
}

}  // namespace app
