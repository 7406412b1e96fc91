/*
 * Turns a pair of shader bodies into a linked program and looks up its uniforms. Create compiles
 * the vertex body, then the fragment body, then links, and stops at the first failure with the
 * shaders and program made so far deleted. Uniform needs a linked program, and remembers each
 * answer for later calls.
 */
#include "app/render/gl_program.h"

#include <vector>

namespace app {
namespace {

const char* VersionLine() {
#if defined(__EMSCRIPTEN__) || defined(BUOYLINE_GLES)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  return "#version 330 core\n";
#endif
}

// Returns 0 on failure, which is never a valid shader name, so callers can test the result
// directly.
GLuint Compile(GLenum kind, const std::string& body, std::string& error) {
  GLuint shader = glCreateShader(kind);
  std::string source = std::string(VersionLine()) + body;
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that log.data() is a terminated string even when GL has no log
    // to give.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (_id) {
    glDeleteProgram(_id);
  }
}

GLint GlProgram::Uniform(const char* name) const {
  for (const auto& [key, location] : _uniforms) {
    if (key == name) {
      return location;
    }
  }
  GLint location = glGetUniformLocation(_id, name);
  // A location of -1, for a name the program does not use, is cached too; GL ignores values set at
  // -1.
  _uniforms.emplace_back(name, location);
  return location;
}

bool GlProgram::Create(const std::string& vertexBody, const std::string& fragmentBody,
                       std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) {
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(_id);
    // Back to 0 so that the destructor does not delete the program a second time.
    _id = 0;
    return false;
  }
  return true;
}

}  // namespace app
