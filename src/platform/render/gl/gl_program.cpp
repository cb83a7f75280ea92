/*
 * Turns a pair of shader sources into a linked GL program and owns its name. Build() drops the old
 * program, compiles the vertex and then the fragment stage, and links them; the new name is stored
 * after all three succeed. A failure at any step deletes what was created so far, logs the reason
 * and leaves the object invalid.
 */
#include "platform/render/gl/gl_program.h"

#include <sstream>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace rubble {
namespace {

// The source with line numbers, so a compiler message "0:12" can be found.
std::string Numbered(const std::string& source) {
  std::ostringstream out;
  std::istringstream in(source);
  std::string line;
  int n = 1;
  while (std::getline(in, line)) out << n++ << ": " << line << '\n';
  return out.str();
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the terminating zero, so 1 means an empty message.
  if (length <= 1) return "(no message)";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  // Copying from the pointer stops at the terminator, which keeps it out of the string.
  return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  // With no length array, GL reads the text up to its terminating zero.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("shader \"" + name + "\": the " +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile, so what it draws is skipped:\n" + InfoLog(shader, false) +
               "\n" + Numbered(source));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  Release();
}

GlProgram::GlProgram(GlProgram&& o) noexcept : _id(std::exchange(o._id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    Release();
    _id = std::exchange(o._id, 0);
  }
  return *this;
}

void GlProgram::Release() {
  if (_id) glDeleteProgram(_id);
  _id = 0;
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource) {
  // Released before compiling, so after a failed rebuild valid() is false and the old program is
  // not drawn by mistake.
  Release();
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  if (!vs) return false;
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion; it goes when the program does, so neither stage
  // needs keeping.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("shader \"" + name +
               "\" does not link, so what it draws is skipped: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  _id = program;
  return true;
}

}  // namespace rubble
