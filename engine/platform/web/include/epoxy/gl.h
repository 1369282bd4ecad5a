#pragma once
// The web build's stand-in for libepoxy's <epoxy/gl.h>: in the browser the GL entry points are
// emscripten's WebGL 2 bindings, declared by the OpenGL ES 3.0 headers, and there is nothing to
// load. WebGL 2 is OpenGL ES 3.0.
#include <GLES3/gl3.h>

inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }
