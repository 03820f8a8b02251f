#pragma once
// Compiling and linking the window's OpenGL shaders; each throws std::runtime_error naming
// the shader's part when the driver refuses it.

namespace app {

unsigned CompileShader(unsigned kind, const char* source, const char* what);
unsigned LinkProgram(unsigned vertex, unsigned fragment, const char* what);
// Both stages at once, the shaders freed after linking.
unsigned BuildProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace app
