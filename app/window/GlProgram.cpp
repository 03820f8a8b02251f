/*
 * Turns GLSL source into a linked OpenGL program, carrying the driver's log in the exception when
 * it refuses a step. BuildProgram compiles the stages, hands them to LinkProgram and returns a
 * program name the caller owns. An OpenGL context must be current throughout.
 */
#include "window/GlProgram.h"

#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace app {

unsigned CompileShader(unsigned kind, const char* source, const char* what) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the ") + what + " shader does not compile: " + log);
  }
  return shader;
}

unsigned LinkProgram(unsigned vertex, unsigned fragment, const char* what) {
  const unsigned program = glCreateProgram();
  glAttachShader(program, vertex);
  // Zero means no fragment stage, as BuildProgram passes for a null source; the vertex shader is
  // then linked alone.
  if (fragment) glAttachShader(program, fragment);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("the ") + what + " shader does not link: " + log);
  }
  return program;
}

unsigned BuildProgram(const char* vertex, const char* fragment, const char* what) {
  const unsigned vs = CompileShader(GL_VERTEX_SHADER, vertex, what);
  const unsigned fs = fragment ? CompileShader(GL_FRAGMENT_SHADER, fragment, what) : 0;
  const unsigned program = LinkProgram(vs, fs, what);
  // Deleting an attached shader only flags it: it lives until the program goes, so the linked
  // program stays usable.
  glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

}  // namespace app
