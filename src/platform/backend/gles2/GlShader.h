// A compiled and linked GLSL ES 1.00 program, with its attribute and uniform look-ups.
#pragma once

#include <GLES2/gl2.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace snail {

class GlShader {
 public:
  GlShader() = default;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;
  ~GlShader();

  // Compiles both stages and links them with the attributes bound to locations 0, 1, ... in order.
  // On failure `error` holds the driver's message.
  bool Build(const char* vertexSource, const char* fragmentSource, std::initializer_list<const char*> attributes,
             std::string& error);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint program() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace snail
