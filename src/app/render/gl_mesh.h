#pragma once
// A mesh on the GPU: a vertex array with position (location 0) and normal (location 1), and
// 32-bit indices. Dynamic meshes (rope tubes) are re-filled every frame, growing as needed.
#include <cstddef>

#include "app/render/gl.h"
#include "platform/render/primitive_mesh.h"

namespace app {

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const engine::MeshData& data, bool dynamic = false);
  void Draw() const;
  GLsizei IndexCount() const { return _indexCount; }

 private:
  void Create();

  GLuint _vao = 0, _vbo = 0, _ibo = 0;
  GLsizei _indexCount = 0;
  std::size_t _vertexCapacity = 0, _indexCapacity = 0;
};

}  // namespace app
