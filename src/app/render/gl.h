#pragma once
// The one place GL comes in: core-profile prototypes, no loader (libglvnd exports the functions);
// on the web, WebGL2 through emscripten's GLES 3.0 header. Everything drawn uses the subset
// shared by OpenGL 3.3 core and OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
