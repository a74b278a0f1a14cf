/*
 * Turns two GLSL sources into a linked program that the object owns until it is destroyed or
 * rebuilt. A build compiles both stages, links them, and replaces the held program only once
 * linking succeeds, so a failed rebuild leaves the previous one usable.
 */
#include "frontend/shader.h"

#include <string>

#include "platform/core/log.h"

namespace pl {

namespace {
GLuint compile(std::string_view name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    log::error("shader '{}' ({}): {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(std::string_view name, const char* vs, const char* fs) {
  GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before either is tested, so one attempt logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL keeps attached shaders alive until the program itself goes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
    log::error("shader '{}' does not link: {}", name, msg);
    glDeleteProgram(p);
    return false;
  }
  // Uniform locations belong to the old program, so callers must look them up again.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  return true;
}

GLint ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace pl
