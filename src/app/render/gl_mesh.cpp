/*
 * Copies triangle meshes into GL buffers and draws them by index. The GL objects are made by the
 * first Upload, not by the constructor, so a mesh can be declared before a GL context exists.
 * Upload leaves behind the capacities that decide whether the next one can reuse the storage, and
 * the index count that Draw goes by.
 */
#include "app/render/gl_mesh.h"

#include <cstdint>

namespace app {

GlMesh::~GlMesh() {
  // A mesh that was never uploaded owns nothing and makes no GL call here; any other needs its
  // context still current.
  if (_vao) {
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
  }
}

void GlMesh::Create() {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // The index buffer binding is stored in the vertex array, so it must be bound after _vao; Draw
  // then needs to bind only _vao.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  const GLsizei stride = sizeof(engine::MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(engine::MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(engine::MeshVertex, Normal)));
  glBindVertexArray(0);
}

void GlMesh::Upload(const engine::MeshData& data, bool dynamic) {
  if (!_vao) {
    Create();
  }
  glBindVertexArray(_vao);
  const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const std::size_t vBytes = data.Vertices.size() * sizeof(engine::MeshVertex);
  const std::size_t iBytes = data.Indices.size() * sizeof(std::uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // A dynamic mesh gets new storage only when it outgrows the old, at twice the need: 1000 bytes
  // reserve 2000, 1500 then fit, and 2400 reserve 4800. A static one is reallocated at its exact
  // size on each upload.
  if (vBytes > _vertexCapacity || !dynamic) {
    _vertexCapacity = vBytes * (dynamic ? 2 : 1);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, usage);
  }
  if (vBytes) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), data.Vertices.data());
  }
  if (iBytes > _indexCapacity || !dynamic) {
    _indexCapacity = iBytes * (dynamic ? 2 : 1);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, usage);
  }
  if (iBytes) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes),
                    data.Indices.data());
  }
  _indexCount = static_cast<GLsizei>(data.Indices.size());
  glBindVertexArray(0);
}

void GlMesh::Draw() const {
  if (_indexCount == 0) {
    return;
  }
  glBindVertexArray(_vao);
  glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace app
