#pragma once
// Draws the UI canvases' items over the finished 3D frame, in their order: images as shaded
// quads (plain, rounded, ellipse or hand, see ui_geometry.h), texts through the text renderer.
// Runs of consecutive images go in one draw call. Everything is in layout pixels, so the UI is
// letterboxed with the 3D view by the same viewport.
#include <string>
#include <vector>

#include "app/render/gl.h"
#include "app/render/gl_program.h"
#include "app/render/text_renderer.h"
#include "platform/render/ui_geometry.h"
#include "platform/ui/ui_draw_item.h"

namespace app {

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  bool Create(std::string& error);
  // Draws into the bound target of `layoutWidth` x `layoutHeight` pixels. Texts need `text`
  // ready (else they are skipped).
  void Draw(const std::vector<engine::UiDrawItem>& items, int layoutWidth, int layoutHeight,
            TextRenderer& text);

 private:
  void AddImage(const engine::UiDrawItem& item, float layoutWidth, float layoutHeight);
  void AddText(const engine::UiDrawItem& item, TextRenderer& text);
  void FlushImages();

  GlProgram _program;
  GLuint _vao = 0, _vbo = 0;
  std::size_t _capacity = 0;     // floats the buffer holds
  std::vector<float> _vertices;  // kFloatsPerVertex per vertex, six vertices per image
  std::vector<engine::TextLine> _lines;
};

}  // namespace app
