#pragma once
// Text in the DejaVu font: printable ASCII baked once into a single-channel atlas with
// stb_truetype, drawn as textured quads in layout pixels (origin bottom-left, y up). Other
// characters are skipped.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/gl.h"
#include "app/render/gl_program.h"
#include "platform/core/math.h"
#include "platform/render/label_layer.h"

namespace app {

class TextRenderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Loads and bakes the font; false (with `error` set) when the file or the GL setup fails.
  bool Create(const std::string& fontPath, std::string& error);
  bool Ready() const { return _texture != 0; }

  // Width of the text at `fontSize` pixels.
  float Measure(std::string_view text, float fontSize) const;
  // Queues the text with its top-left corner at `topLeft` (layout pixels, y up).
  void Add(std::string_view text, engine::Vector2 topLeft, float fontSize, engine::Color color);
  // Draws and clears everything queued, into a layout of the given size.
  void Flush(float layoutWidth, float layoutHeight);

 private:
  struct Run {
    std::size_t First, Count;
    engine::Color RunColor;
  };
  static constexpr int kAtlasWidth = 1024, kAtlasHeight = 512, kFirstChar = 32, kCharCount = 95;
  static constexpr float kBakeSize = 56.0f;

  GlProgram _program;
  GLuint _texture = 0, _vao = 0, _vbo = 0;
  std::vector<unsigned char> _charData;  // stbtt_bakedchar[kCharCount], kept opaque here
  float _ascent = 0;                     // at kBakeSize, pixels above the baseline
  std::vector<float> _vertices;          // x, y, u, v per vertex, six per glyph
  std::vector<Run> _runs;
};

}  // namespace app
