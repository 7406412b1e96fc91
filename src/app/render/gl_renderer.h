#pragma once
// Draws a DrawList with GL in the order the draw list states: opaque items and lines, the water
// and its blob shadows, transparent items back to front, labels, then the UI canvases.
#include <array>
#include <memory>
#include <string>

#include "app/render/gl_mesh.h"
#include "app/render/gl_program.h"
#include "app/render/gl_ui_renderer.h"
#include "app/render/text_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/primitive_mesh.h"

namespace app {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds shaders and meshes and bakes the font. False (with `error`) when GL refuses; a
  // missing font only turns labels off, with a warning in the log.
  bool Create(std::string& error);
  // Draws into the currently bound target, which is `layoutWidth` x `layoutHeight` pixels.
  void Render(const engine::DrawList& list, int layoutWidth, int layoutHeight);
  // The two halves of Render, for a scene drawn at another size than its overlay: the clear
  // and the 3D scene; then labels and UI canvases, laid out on the layout's pixels.
  void RenderScene(const engine::DrawList& list);
  void RenderOverlay(const engine::DrawList& list, int layoutWidth, int layoutHeight);
  // Covers the bound viewport with `texture`, opaque: the 3D scene drawn at another size, under
  // the overlay. `nearest` repeats its pixels (a whole multiple), else they are filtered.
  void DrawBackdrop(GLuint texture, bool nearest);
  // Lights meshes and the water at their vertices instead of per pixel (for a CPU-drawn GL).
  void SetVertexLighting(bool on) { _vertexLit = on; }

 private:
  void SetCommonUniforms(const engine::DrawList& list);
  void DrawItem(const engine::DrawItem& item);
  void DrawLines(const engine::DrawList& list, bool transparent);
  void DrawKnot(engine::Vector3 at, float radius);
  void DrawWater(const engine::DrawList& list);
  void DrawShadows(const engine::DrawList& list);
  void DrawLabels(const engine::DrawList& list, int layoutWidth, int layoutHeight);
  void ApplyBlend(const engine::BlendState& state);

  GlProgram& Mesh() { return _vertexLit ? _meshLit : _mesh; }

  GlProgram _mesh, _meshLit, _water, _waterLit, _shadow, _flat, _copy;
  GLuint _emptyVao = 0;  // the backdrop's corners come from gl_VertexID
  bool _vertexLit = false;
  std::array<GlMesh, engine::kPrimitiveCount> _primitives;
  GlMesh _waterGrid, _tubes;
  engine::MeshData _tubeData;
  TextRenderer _text;
  GlUiRenderer _ui;
  std::vector<engine::UiDrawItem> _panels;  // the labels' backdrops, kept for their capacity
};

}  // namespace app
