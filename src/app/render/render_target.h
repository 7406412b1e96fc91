#pragma once
// The frame is drawn into an off-screen target, optionally multisampled, then scaled into the
// window's viewport. Screenshots read the target, which then has the layout's size whatever
// the window's. A sampled target (no multisampling) keeps its colour in a texture, so a quad can
// draw it into the window instead of a framebuffer blit (far cheaper on a CPU-drawn GL).
#include <vector>

#include "app/render/gl.h"
#include "platform/render/viewport_fit.h"

namespace app {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // `samples` 0 or 1: no multisampling. `sampled`: the colour is a texture (ColorTexture), for
  // a target without multisampling. False when the framebuffer is incomplete. Creating again
  // replaces what the target held.
  bool Create(int width, int height, int samples, bool sampled = false);
  void Bind() const;  // as the draw target, viewport set to its size
  // Resolves multisampling (if any) and copies into the window's default framebuffer, filtered;
  // with `sharpWholeMultiples`, a viewport that is a whole multiple of the target's size gets
  // each pixel repeated instead (no filtering: far cheaper on a CPU-drawn GL).
  void PresentTo(const engine::ViewportRect& viewport, int drawableWidth, int drawableHeight,
                 bool sharpWholeMultiples = false) const;
  // Whether width x height is the target's size times a whole number.
  bool WholeMultipleOf(int width, int height) const;
  // RGBA rows, top row first, of the resolved image (call after PresentTo or Resolve).
  void ReadPixels(std::vector<unsigned char>& rgba) const;
  void Resolve() const;
  // The colour texture of a sampled target, else 0.
  GLuint ColorTexture() const { return _texture; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void Release();
  static GLuint MakeFramebuffer(int width, int height, int samples, GLuint& color, GLuint& depth);

  int _width = 0, _height = 0, _samples = 0;
  GLuint _drawFbo = 0, _drawColor = 0, _drawDepth = 0;
  GLuint _resolveFbo = 0, _resolveColor = 0, _resolveDepth = 0;  // only with multisampling
  GLuint _texture = 0;                                           // only when sampled
};

}  // namespace app
