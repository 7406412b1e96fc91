#include "app/render/render_target.h"

#include <algorithm>
#include <cstring>

namespace app {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  GLuint fbos[] = {_drawFbo, _resolveFbo};
  GLuint rbos[] = {_drawColor, _drawDepth, _resolveColor, _resolveDepth};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(4, rbos);
  if (_texture) {
    glDeleteTextures(1, &_texture);
  }
  _drawFbo = _drawColor = _drawDepth = 0;
  _resolveFbo = _resolveColor = _resolveDepth = 0;
  _texture = 0;
  _width = _height = 0;
}

// Leaves the new framebuffer bound, which lets Create check its status straight afterwards. The
// renderbuffer names go out through color and depth for the destructor to delete; samples = 0
// makes ordinary single-sample storage.
GLuint RenderTarget::MakeFramebuffer(int width, int height, int samples, GLuint& color,
                                     GLuint& depth) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  return fbo;
}

bool RenderTarget::Create(int width, int height, int samples, bool sampled) {
  Release();  // a window that changes size re-creates its targets
  _width = width;
  _height = height;
  _samples = samples > 1 ? samples : 0;
  _drawFbo = MakeFramebuffer(width, height, _samples, _drawColor, _drawDepth);
  if (sampled && !_samples) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && _samples) {
    _resolveFbo = MakeFramebuffer(width, height, 0, _resolveColor, _resolveDepth);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
  // The viewport is not part of a framebuffer's state, and PresentTo leaves it at the window's
  // size, so it is set on each bind.
  glViewport(0, 0, _width, _height);
}

void RenderTarget::Resolve() const {
  if (!_samples) {
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
  // A multisample resolve needs equal source and destination sizes, so stretching is left to a
  // second copy in PresentTo. Only colour is resolved, not depth.
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// True when both axes scale by the same whole factor: 640 x 360 into 1280 x 720 is 2 and 2, but
// into 1280 x 360 it is 2 and 1. The size tests come first to avoid dividing by zero.
bool RenderTarget::WholeMultipleOf(int width, int height) const {
  return _width > 0 && _height > 0 && width % _width == 0 && height % _height == 0 &&
         width / _width == height / _height;
}

void RenderTarget::PresentTo(const engine::ViewportRect& viewport, int drawableWidth,
                             int drawableHeight, bool sharpWholeMultiples) const {
  // Has to come before the window is bound, because resolving changes both the read and the draw
  // binding.
  Resolve();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  // Only the bars need clearing: the copy covers the viewport. On a CPU-drawn GL a clear of the
  // whole window is a full-screen pass of its own.
  const bool covers = viewport.X <= 0 && viewport.Y <= 0 &&
                      viewport.X + viewport.Width >= drawableWidth &&
                      viewport.Y + viewport.Height >= drawableHeight;
  if (!covers) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _samples ? _resolveFbo : _drawFbo);
  // At a whole multiple, nearest sampling turns each source pixel into an equal block; at other
  // ratios the blocks would be uneven, so linear is used.
  const bool sharp = sharpWholeMultiples && WholeMultipleOf(viewport.Width, viewport.Height);
  glBlitFramebuffer(0, 0, _width, _height, viewport.X, viewport.Y, viewport.X + viewport.Width,
                    viewport.Y + viewport.Height, GL_COLOR_BUFFER_BIT,
                    sharp ? GL_NEAREST : GL_LINEAR);
}

void RenderTarget::ReadPixels(std::vector<unsigned char>& rgba) const {
  if (_width <= 0 || _height <= 0) {
    rgba.clear();
    return;
  }
  const std::size_t row = static_cast<std::size_t>(_width) * 4;
  rgba.resize(row * static_cast<std::size_t>(_height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _samples ? _resolveFbo : _drawFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's first row is the bottom one; images start at the top.
  std::vector<unsigned char> swap(row);
  // Swaps rows from both ends inwards. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2
  // stays.
  for (std::size_t top = 0, bottom = static_cast<std::size_t>(_height) - 1; top < bottom;
       ++top, --bottom) {
    std::memcpy(swap.data(), &rgba[top * row], row);
    std::memcpy(&rgba[top * row], &rgba[bottom * row], row);
    std::memcpy(&rgba[bottom * row], swap.data(), row);
  }
}

}  // namespace app
