#pragma once
// A linked GL program from vertex and fragment bodies; the version line is prepended here, the
// only place desktop GL 3.3 and GL ES 3.0 differ.
#include <string>
#include <utility>
#include <vector>

#include "app/render/gl.h"

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false and fills `error` with the GL info log.
  bool Create(const std::string& vertexBody, const std::string& fragmentBody, std::string& error);
  void Use() const { glUseProgram(_id); }
  // The location of a uniform; `name` must be a string literal (looked up once, then cached by
  // its address, since GL's lookup by name is slow on software renderers).
  GLint Uniform(const char* name) const;
  GLuint Id() const { return _id; }

 private:
  GLuint _id = 0;
  mutable std::vector<std::pair<const char*, GLint>> _uniforms;
};

}  // namespace app
