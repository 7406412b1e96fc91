#include "app/render/gl_renderer.h"

#include <string_view>

#include "app/render/gl_shaders.h"
#include "platform/core/log.h"

namespace app {
namespace {

// Normalized once and given to both the mesh and the water programs, so that they are lit from the
// same direction.
const engine::Vector3 kLightDir = engine::Vector3{-0.35f, 0.85f, -0.4f}.Normalized();

void SetMatrix(GLint at, const engine::Matrix4& m) {
  glUniformMatrix4fv(at, 1, GL_FALSE, m.M.data());
}
void SetVector(GLint at, engine::Vector3 v) { glUniform3f(at, v.x, v.y, v.z); }
void SetColor3(GLint at, engine::Color c) { glUniform3f(at, c.r, c.g, c.b); }

// The same colour RenderScene clears to, so that what fades into the haze matches the empty
// background.
engine::Color Haze(const engine::DrawList& list) { return list.View.Background; }

GLenum ToGl(engine::BlendFactor f) {
  using F = engine::BlendFactor;
  switch (f) {
    case F::Zero:
      return GL_ZERO;
    case F::One:
      return GL_ONE;
    case F::DstColor:
      return GL_DST_COLOR;
    case F::SrcColor:
      return GL_SRC_COLOR;
    case F::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case F::SrcAlpha:
      return GL_SRC_ALPHA;
    case F::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case F::DstAlpha:
      return GL_DST_ALPHA;
    case F::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case F::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case F::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  // Reached only by a value outside the enum.
  return GL_ONE;
}

// The alpha test cuts at half coverage; a draw has one colour, so it passes or fails whole.
bool FailsAlphaTest(const engine::BlendState& state, engine::Color color) {
  return state.AlphaTest && color.a < 0.5f;
}

// The longest run of whole characters of `text` that fits `width` at `fontSize`.
std::string_view FitWidth(const TextRenderer& text, std::string_view s, float fontSize,
                          float width) {
  while (!s.empty() && text.Measure(s, fontSize) > width) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (_emptyVao) {
    glDeleteVertexArrays(1, &_emptyVao);
  }
}

bool GlRenderer::Create(std::string& error) {
  if (!_mesh.Create(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !_meshLit.Create(shaders::kMeshLitVertex, shaders::kMeshLitFragment, error) ||
      !_water.Create(shaders::kWaterVertex, shaders::kWaterFragment, error) ||
      !_waterLit.Create(shaders::kWaterLitVertex, shaders::kWaterLitFragment, error) ||
      !_shadow.Create(shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !_flat.Create(shaders::kFlatVertex, shaders::kFlatFragment, error) ||
      !_copy.Create(shaders::kCopyVertex, shaders::kCopyFragment, error) || !_ui.Create(error)) {
    return false;
  }
  glGenVertexArrays(1, &_emptyVao);
  engine::MeshData data;
  for (int s = 0; s < engine::kPrimitiveCount; ++s) {
    engine::BuildPrimitiveMesh(static_cast<engine::PrimitiveShape>(s), data);
    _primitives[static_cast<std::size_t>(s)].Upload(data);
  }
  engine::BuildGrid(64, data);
  _waterGrid.Upload(data);
  std::string fontError;
  if (!_text.Create(TextRenderer::kDefaultFont, fontError)) {
    engine::Log::Warning("Labels are off: " + fontError);
  }
  return true;
}

void GlRenderer::Render(const engine::DrawList& list, int layoutWidth, int layoutHeight) {
  RenderScene(list);
  RenderOverlay(list, layoutWidth, layoutHeight);
}

void GlRenderer::RenderScene(const engine::DrawList& list) {
  const engine::Color bg = list.View.Background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearDepthf(1.0f);
  // Must come before the clear: glClear leaves depth untouched while depth writes are off, as
  // blended draws may have left them.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the scene is only the background; the overlay can still be drawn over it.
  if (list.View.HasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    Mesh().Use();
    SetCommonUniforms(list);
    for (const engine::DrawItem& item : list.Opaque) {
      DrawItem(item);
    }
    DrawLines(list, false);
    DrawWater(list);
    DrawShadows(list);
    // Water and shadows switch to their own programs. The common uniforms need no second setting,
    // since GL keeps uniform values with each program.
    Mesh().Use();
    for (const engine::DrawItem& item : list.Transparent) {
      DrawItem(item);
    }
    DrawLines(list, true);
  }
}

void GlRenderer::RenderOverlay(const engine::DrawList& list, int layoutWidth, int layoutHeight) {
  // Labels go first, so the UI covers them.
  DrawLabels(list, layoutWidth, layoutHeight);
  _ui.Draw(list.Ui, layoutWidth, layoutHeight, _text);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawBackdrop(GLuint texture, bool nearest) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  _copy.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glUniform1i(_copy.Uniform("uImage"), 0);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::SetCommonUniforms(const engine::DrawList& list) {
  SetMatrix(Mesh().Uniform("uViewProj"), list.View.ViewProjection);
  SetVector(Mesh().Uniform("uLightDir"), kLightDir);
  SetVector(Mesh().Uniform("uCameraPos"), list.View.Position);
  SetColor3(Mesh().Uniform("uHaze"), Haze(list));
  // Without water the three values below keep what an earlier list gave them, and this flag tells
  // the shader that there is none.
  glUniform1f(Mesh().Uniform("uHasWater"), list.Water ? 1.0f : 0.0f);
  if (list.Water) {
    glUniform1f(Mesh().Uniform("uWaterY"), list.Water->SurfaceY);
    SetColor3(Mesh().Uniform("uDeepColor"), list.Water->DeepColor);
    glUniform1f(Mesh().Uniform("uFadeDepth"), list.Water->FadeDepth);
  }
}

// Call with the mesh program in use: uPremultiply is set on the current program. Depth writes are
// set on both paths, so nothing carries over from the item before.
void GlRenderer::ApplyBlend(const engine::BlendState& state) {
  if (state.Blend) {
    glEnable(GL_BLEND);
    glBlendFunc(ToGl(state.Source), ToGl(state.Destination));
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(state.DepthWrite ? GL_TRUE : GL_FALSE);
  glUniform1f(Mesh().Uniform("uPremultiply"), state.PremultipliedAlpha ? 1.0f : 0.0f);
}

void GlRenderer::DrawItem(const engine::DrawItem& item) {
  const int shape = static_cast<int>(item.Shape);
  if (shape < 0 || shape >= engine::kPrimitiveCount) {
    return;  // models arrive as parts; anything else has no mesh
  }
  if (FailsAlphaTest(item.State, item.ItemColor)) {
    return;
  }
  ApplyBlend(item.State);
  glUniform1f(Mesh().Uniform("uUnlit"), item.Unlit ? 1.0f : 0.0f);
  SetMatrix(Mesh().Uniform("uModel"), item.World);
  // Normals need a matrix of their own, since an uneven scale in World would tilt them off the
  // surface.
  const auto normal = item.World.NormalMatrix();
  glUniformMatrix3fv(Mesh().Uniform("uNormalMat"), 1, GL_FALSE, normal.data());
  glUniform4f(Mesh().Uniform("uColor"), item.ItemColor.r, item.ItemColor.g, item.ItemColor.b,
              item.ItemColor.a);
  glUniform1f(Mesh().Uniform("uGloss"), item.Glossiness);
  _primitives[static_cast<std::size_t>(shape)].Draw();
}

// Called twice per scene, once for each value of the flag, so a line is drawn in one pass only.
// Uniforms that items also use, such as uUnlit and uModel, are set again here because the last
// item's values are still in the program.
void GlRenderer::DrawLines(const engine::DrawList& list, bool transparent) {
  Mesh().Use();
  const engine::Matrix4 identity;
  const std::array<float, 9> normal{1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniform1f(Mesh().Uniform("uUnlit"), 0.0f);
  for (const engine::LineItem& line : list.Lines) {
    if (line.State.IsTransparent() != transparent ||
        std::size_t{line.First} + line.Count > list.LinePoints.size() ||
        FailsAlphaTest(line.State, line.LineColor)) {
      continue;
    }
    ApplyBlend(line.State);
    glUniform4f(Mesh().Uniform("uColor"), line.LineColor.r, line.LineColor.g, line.LineColor.b,
                line.LineColor.a);
    glUniform1f(Mesh().Uniform("uGloss"), 0.15f);
    // A single point gives a tube no direction, so it becomes a ball, or nothing when the radius
    // is not positive.
    if (line.Count == 1) {
      if (line.Radius > 0) {
        DrawKnot(list.LinePoints[line.First], line.Radius);
      }
      continue;
    }
    _tubeData.Clear();
    engine::AppendTube(
        std::span<const engine::Vector3>(list.LinePoints).subspan(line.First, line.Count),
        line.Radius, 10, _tubeData);
    // All lines share this one mesh, so each must be drawn before the next is uploaded. The points
    // are already in world space, hence the identity model matrix.
    _tubes.Upload(_tubeData, true);
    SetMatrix(Mesh().Uniform("uModel"), identity);
    glUniformMatrix3fv(Mesh().Uniform("uNormalMat"), 1, GL_FALSE, normal.data());
    _tubes.Draw();
  }
}

// Sets only the matrices; blending, colour and gloss are the caller's, from DrawLines. The scale
// is the diameter: a radius of 0.1 gives 0.2.
void GlRenderer::DrawKnot(engine::Vector3 at, float radius) {
  const engine::Matrix4 world = engine::Matrix4::TRS(at, {}, engine::Vector3::One() * (radius * 2));
  SetMatrix(Mesh().Uniform("uModel"), world);
  const auto normal = world.NormalMatrix();
  glUniformMatrix3fv(Mesh().Uniform("uNormalMat"), 1, GL_FALSE, normal.data());
  _primitives[static_cast<std::size_t>(engine::PrimitiveShape::Sphere)].Draw();
}

void GlRenderer::DrawWater(const engine::DrawList& list) {
  if (!list.Water) {
    return;
  }
  const engine::WaterItem& w = *list.Water;
  // The depths: an opaque floor at the fade depth, so that the see-through surface shows deep
  // water, not the sky, where nothing lies below it.
  _flat.Use();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The translation stands on the left, so it applies after World and the water's own scale does
  // not stretch it: a fade depth of 3 puts the floor 3 units down.
  SetMatrix(_flat.Uniform("uModel"), engine::Matrix4::Translation({0, -w.FadeDepth, 0}) * w.World);
  SetMatrix(_flat.Uniform("uViewProj"), list.View.ViewProjection);
  glUniform4f(_flat.Uniform("uColor"), w.DeepColor.r, w.DeepColor.g, w.DeepColor.b, 1);
  _primitives[static_cast<std::size_t>(engine::PrimitiveShape::Plane)].Draw();
  // Both variants are given the same uniforms, so one added for one of them should be set here for
  // both.
  GlProgram& water = _vertexLit ? _waterLit : _water;
  water.Use();
  SetMatrix(water.Uniform("uModel"), w.World);
  SetMatrix(water.Uniform("uViewProj"), list.View.ViewProjection);
  glUniform1f(water.Uniform("uTime"), list.Time);
  glUniform1f(water.Uniform("uWave"), w.WaveHeight);
  glUniform4f(water.Uniform("uSurface"), w.SurfaceColor.r, w.SurfaceColor.g, w.SurfaceColor.b,
              w.SurfaceColor.a);
  SetColor3(water.Uniform("uDeep"), w.DeepColor);
  SetColor3(water.Uniform("uSky"), list.View.Background);
  SetColor3(water.Uniform("uHaze"), Haze(list));
  SetVector(water.Uniform("uLightDir"), kLightDir);
  SetVector(water.Uniform("uCameraPos"), list.View.Position);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);  // see-through: what lies under it was drawn already or tints itself
  _waterGrid.Draw();
}

void GlRenderer::DrawShadows(const engine::DrawList& list) {
  // The lift below comes from the water's waves, so without water no shadows are drawn.
  if (list.Shadows.empty() || !list.Water) {
    return;
  }
  _shadow.Use();
  SetMatrix(_shadow.Uniform("uViewProj"), list.View.ViewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // A wave height of 0.1 lifts the shadows by 0.19, so the depth test does not hide them behind
  // the surface.
  const float lift = list.Water->WaveHeight * 1.8f + 0.01f;  // above the highest crest
  for (const engine::ShadowItem& s : list.Shadows) {
    engine::Vector3 at = s.Center + engine::Vector3{0, lift, 0};
    SetMatrix(_shadow.Uniform("uModel"),
              engine::Matrix4::TRS(at, {}, {s.Radius * 2, 1, s.Radius * 2}));
    glUniform1f(_shadow.Uniform("uOpacity"), s.Opacity);
    _primitives[static_cast<std::size_t>(engine::PrimitiveShape::Plane)].Draw();
  }
}

void GlRenderer::DrawLabels(const engine::DrawList& list, int layoutWidth, int layoutHeight) {
  if (list.Labels.empty() || !_text.Ready()) {
    return;
  }
  const float w = static_cast<float>(layoutWidth), h = static_cast<float>(layoutHeight);
  _panels.clear();
  for (const engine::Label& label : list.Labels) {
    if (label.Space == engine::LabelSpace::Screen && label.PanelSize.x > 0 &&
        label.PanelSize.y > 0) {
      engine::UiDrawItem panel;
      panel.ScreenRect = {label.Position.x, label.Position.y - label.PanelSize.y, label.PanelSize.x,
                          label.PanelSize.y};
      panel.ItemColor = label.PanelColor;
      _panels.push_back(panel);
    }
  }
  if (!_panels.empty()) {
    _ui.Draw(_panels, layoutWidth, layoutHeight, _text);
  }
  for (const engine::Label& label : list.Labels) {
    engine::Vector2 at{label.Position.x, label.Position.y};
    if (label.Space == engine::LabelSpace::World) {
      if (!list.View.HasCamera) {
        continue;
      }
      const engine::Matrix4& vp = list.View.ViewProjection;
      const engine::Vector3 p = label.Position;
      float cw = vp.At(3, 0) * p.x + vp.At(3, 1) * p.y + vp.At(3, 2) * p.z + vp.At(3, 3);
      if (cw <= 1e-4f) {
        continue;  // behind the camera
      }
      engine::Vector3 ndc = vp.MultiplyPoint3x4(p) / cw;
      at = {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h};
    }
    if (label.ClipWidth < 0) {
      continue;
    }
    const std::string_view shown =
        label.ClipWidth > 0 ? FitWidth(_text, label.Text, label.FontSize, label.ClipWidth)
                            : std::string_view(label.Text);
    const float width = _text.Measure(shown, label.FontSize);
    engine::Vector2 topLeft = at;
    if (label.Anchor == engine::LabelAnchor::Center) {
      topLeft = {at.x - width * 0.5f, at.y + label.FontSize * 0.5f};
    } else if (label.Anchor == engine::LabelAnchor::BottomLeft) {
      topLeft = {at.x, at.y + label.FontSize};
    }
    if (label.DropShadow) {
      const float off = label.FontSize * 0.05f;
      _text.Add(shown, {topLeft.x + off, topLeft.y - off}, label.FontSize,
                {0, 0, 0, 0.55f * label.TextColor.a});
    }
    _text.Add(shown, topLeft, label.FontSize, label.TextColor);
  }
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  _text.Flush(w, h);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace app
