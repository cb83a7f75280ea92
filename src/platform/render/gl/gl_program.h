#pragma once
// Platform-internal: includes the GL loader.
#include <epoxy/gl.h>

#include <string>

namespace rubble {

// A linked `#version 300 es` program. Build() compiles and links the two
// stages and logs the compiler's messages (with the program's name and the
// numbered source lines) when anything fails. Attributes are meant to carry
// `layout(location = N)` in the source; uniform locations are looked up by name.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& o) noexcept;
  GlProgram& operator=(GlProgram&& o) noexcept;

  // False (and an error in the log) if a stage fails to compile or link.
  bool Build(const std::string& name, const std::string& vertexSource,
             const std::string& fragmentSource);
  bool valid() const { return _id != 0; }
  GLuint id() const { return _id; }
  void Use() const { glUseProgram(_id); }
  // -1 when the program has no active uniform of that name.
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
  void Release();

 private:
  GLuint _id = 0;
};

}  // namespace rubble
