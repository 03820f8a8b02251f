/*
 * Tells OpenGL where each field of MeshVertex and InstanceData lies, one shader location per
 * vector or integer. glVertexAttribPointer records the array buffer bound at the call, so the
 * caller binds its vertex array and the matching buffer before each function.
 */
#include "window/MeshBuffers.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace app {

void BindVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
}

void BindInstanceLayout() {
  for (int column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    // A matrix attribute fills four locations, one per column: column 2 goes to location 4, 32
    // bytes in. This relies on model being InstanceData's first member.
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(sizeof(float) * 4 * column));
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(offsetof(InstanceData, colourGlow)));
  glVertexAttribDivisor(6, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribIPointer(7, 1, GL_UNSIGNED_INT, sizeof(InstanceData),
                         reinterpret_cast<void*>(offsetof(InstanceData, id)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  glVertexAttribIPointer(8, 1, GL_UNSIGNED_INT, sizeof(InstanceData),
                         reinterpret_cast<void*>(offsetof(InstanceData, pattern)));
  glVertexAttribDivisor(8, 1);
}

}  // namespace app
