#pragma once
// OpenGL ES 3.0, used only within what WebGL2 also offers. Mesa exports every entry point, so
// no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
