#pragma once
// A linked GLSL ES 3.00 program.
#include <string_view>

#include "frontend/gl.h"

namespace pl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure logs the driver's message with `name` and returns false.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return program_; }
  GLint uniform(const char* name) const;  // -1 (harmless to set) when the driver dropped it
  void use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

}  // namespace pl
