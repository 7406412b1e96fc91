/*
 * Collects image quads as vertices on the CPU and submits them in one draw call when a text item
 * or the end of the list is reached, so blending follows item order. Draw turns depth off and
 * blending on, walks the items once, then sets depth and blending to fixed values, not to whatever
 * the caller had. Create has to succeed first, with a GL context current, since Draw returns at
 * once without a vertex array.
 */
#include "app/render/gl_ui_renderer.h"

#include "app/render/gl_shaders.h"

namespace app {
namespace {

// position (2), local pixels from the centre (2), half size (2), colour (4), shape (1)
constexpr int kFloatsPerVertex = 11;

// The offset counts floats, not bytes: 6 becomes byte 24 of a 44-byte vertex. GL stores the
// pointer in the bound vertex array together with the bound buffer, so both must be bound before
// this call.
void Attribute(GLuint index, GLint size, int offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(
      index, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
      reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
}

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (_vao) {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
  }
}

bool GlUiRenderer::Create(std::string& error) {
  if (!_program.Create(shaders::kUiVertex, shaders::kUiFragment, error)) {
    return false;
  }
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Each offset is the sum of the sizes before it, and the last attribute ends at 10 + 1 =
  // kFloatsPerVertex. The indices match the locations in kUiVertex; change all three together.
  Attribute(0, 2, 0);
  Attribute(1, 2, 2);
  Attribute(2, 2, 4);
  Attribute(3, 4, 6);
  Attribute(4, 1, 10);
  glBindVertexArray(0);
  _vertices.reserve(64 * 6 * kFloatsPerVertex);
  return true;
}

void GlUiRenderer::Draw(const std::vector<engine::UiDrawItem>& items, int layoutWidth,
                        int layoutHeight, TextRenderer& text) {
  if (items.empty() || !_vao) {
    return;
  }
  const float w = static_cast<float>(layoutWidth), h = static_cast<float>(layoutHeight);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour blends over the scene; alpha stays opaque so screenshots do not turn see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const engine::UiDrawItem& item : items) {
    if (!engine::IsDrawable(item)) {
      continue;
    }
    if (item.Kind == engine::UiDrawKind::Image) {
      AddImage(item, w, h);
      continue;
    }
    FlushImages();  // keep the order: what came before the text lies under it
    AddText(item, text);
    // Flushed for each text item, so an image later in the list is drawn over this text.
    text.Flush(w, h);
  }
  FlushImages();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void GlUiRenderer::AddImage(const engine::UiDrawItem& item, float layoutWidth, float layoutHeight) {
  const engine::NdcQuad q = engine::ToNdc(item.ScreenRect, layoutWidth, layoutHeight);
  // The corners carry local positions of plus and minus the half size, which the fragment shader
  // turns into a distance from the edge. A 200 x 100 rectangle gives hx = 100 and hy = 50.
  const engine::Rect r = item.ScreenRect.Normalized();
  const float hx = r.Width * 0.5f, hy = r.Height * 0.5f;
  const engine::Color c = item.ItemColor;
  const float shape = static_cast<float>(engine::UiShapeOf(item.Sprite));
  auto vertex = [&](float x, float y, float lx, float ly) {
    _vertices.insert(_vertices.end(), {x, y, lx, ly, hx, hy, c.r, c.g, c.b, c.a, shape});
  };
  vertex(q.X0, q.Y0, -hx, -hy);
  vertex(q.X1, q.Y0, hx, -hy);
  vertex(q.X1, q.Y1, hx, hy);
  vertex(q.X0, q.Y0, -hx, -hy);
  vertex(q.X1, q.Y1, hx, hy);
  vertex(q.X0, q.Y1, -hx, hy);
}

void GlUiRenderer::AddText(const engine::UiDrawItem& item, TextRenderer& text) {
  if (!text.Ready()) {
    return;
  }
  engine::LayoutText(
      item.Text, item.ScreenRect, item.Alignment, item.FontSize,
      [&text](std::string_view line, float size) { return text.Measure(line, size); }, _lines);
  for (const engine::TextLine& line : _lines) {
    // Each line brings its own position, so skipping an empty one does not shift the others.
    if (!line.Text.empty()) {
      text.Add(line.Text, line.TopLeft, item.FontSize, item.ItemColor);
    }
  }
}

void GlUiRenderer::FlushImages() {
  if (_vertices.empty()) {
    return;
  }
  _program.Use();
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto bytes = static_cast<GLsizeiptr>(_vertices.size() * sizeof(float));
  // The buffer grows to the vector's capacity, not its current size, so slightly larger batches
  // later fit without another allocation. The first flush always allocates, as _capacity starts at
  // 0.
  if (_vertices.size() > _capacity) {
    _capacity = _vertices.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size() / kFloatsPerVertex));
  glBindVertexArray(0);
  _vertices.clear();
}

}  // namespace app
