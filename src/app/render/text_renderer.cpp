/*
 * Bakes a font into one texture atlas and draws queued strings from it. Create fills the glyph
 * table that Measure and Add read, then the GL objects that Flush draws with. Add touches no GL:
 * it appends vertices and records one run per call, and Flush uploads them together. Flush sets
 * neither framebuffer nor blending, so the caller chooses both beforehand.
 */
#include "app/render/text_renderer.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "app/render/gl_shaders.h"

namespace app {
namespace {

const stbtt_bakedchar* Chars(const std::vector<unsigned char>& data) {
  // Create sizes these bytes to kCharCount records, so callers check an index against that before
  // using it.
  return reinterpret_cast<const stbtt_bakedchar*>(data.data());
}

}  // namespace

TextRenderer::~TextRenderer() {
  // The three objects are generated together at the end of Create, so the texture's name stands
  // for all of them. The GL context must still be current here.
  if (_texture) {
    glDeleteTextures(1, &_texture);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
  }
}

bool TextRenderer::Create(const std::string& fontPath, std::string& error) {
  std::ifstream file(fontPath, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first because stb_truetype reads the font header without knowing the
  // buffer's length. A file that cannot be opened also ends up here, as an empty vector.
  if (ttf.empty() ||
      !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeSize);
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight));
  _charData.resize(sizeof(stbtt_bakedchar) * kCharCount);
  auto* chars = reinterpret_cast<stbtt_bakedchar*>(_charData.data());
  if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakeSize, bitmap.data(), kAtlasWidth, kAtlasHeight,
                           kFirstChar, kCharCount, chars) == 0) {
    error = "the font atlas is too small";
    return false;
  }
  if (!_program.Create(shaders::kTextVertex, shaders::kTextFragment, error)) {
    return false;
  }
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // The default alignment of 4 would skew one-byte pixels in rows whose width is not a multiple of
  // 4. 1024 is one, so this matters once kAtlasWidth changes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               bitmap.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so _vbo has to be bound before it.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

float TextRenderer::Measure(std::string_view text, float fontSize) const {
  if (_charData.empty()) {
    return 0;
  }
  float width = 0;
  for (char ch : text) {
    // The cast keeps bytes from 0x80 up from turning negative: they give 96 or more and are
    // skipped, while '~' (126) gives 94, the last glyph.
    int index = static_cast<unsigned char>(ch) - kFirstChar;
    if (index >= 0 && index < kCharCount) {
      width += Chars(_charData)[index].xadvance;
    }
  }
  return width * fontSize / kBakeSize;
}

void TextRenderer::Add(std::string_view text, engine::Vector2 topLeft, float fontSize,
                       engine::Color color) {
  if (!Ready()) {
    return;
  }
  const float scale = fontSize / kBakeSize;
  // Both stay in bake-size pixels while stb advances x from glyph to glyph; `scale` is applied
  // only to the finished quad.
  float x = 0, y = _ascent;  // stb lays out with y down from the top of the line
  const std::size_t first = _vertices.size() / 4;
  for (char ch : text) {
    int index = static_cast<unsigned char>(ch) - kFirstChar;
    if (index < 0 || index >= kCharCount) {
      continue;
    }
    stbtt_aligned_quad q;
    stbtt_GetBakedQuad(Chars(_charData), kAtlasWidth, kAtlasHeight, index, &x, &y, &q, 1);
    float x0 = topLeft.x + q.x0 * scale, x1 = topLeft.x + q.x1 * scale;
    // Subtracting turns stb's downward y into the layout's upward one, so y0 is the glyph's upper
    // edge.
    float y0 = topLeft.y - q.y0 * scale, y1 = topLeft.y - q.y1 * scale;
    _vertices.insert(_vertices.end(), {x0, y0, q.s0, q.t0, x1, y0, q.s1, q.t0, x1, y1, q.s1, q.t1,
                                       x0, y0, q.s0, q.t0, x1, y1, q.s1, q.t1, x0, y1, q.s0, q.t1});
  }
  _runs.push_back({first, _vertices.size() / 4 - first, color});
}

void TextRenderer::Flush(float layoutWidth, float layoutHeight) {
  if (_runs.empty() || !Ready()) {
    _runs.clear();
    _vertices.clear();
    return;
  }
  _program.Use();
  glUniform2f(_program.Uniform("uLayout"), layoutWidth, layoutHeight);
  glUniform1i(_program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)),
               _vertices.data(), GL_STREAM_DRAW);
  const GLint colorAt = _program.Uniform("uColor");
  // Colour is a uniform, so each run needs its own draw call. A text with no drawable characters
  // left a run of 0 vertices, which draws nothing.
  for (const Run& run : _runs) {
    glUniform4f(colorAt, run.RunColor.r, run.RunColor.g, run.RunColor.b, run.RunColor.a);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.First), static_cast<GLsizei>(run.Count));
  }
  _runs.clear();
  _vertices.clear();
}

}  // namespace app
