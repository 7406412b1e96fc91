#pragma once
// The one place GL comes in: core-profile prototypes, no loader (libglvnd exports the functions).
// Everything drawn uses the subset shared by OpenGL 3.3 core and OpenGL ES 3.0.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
