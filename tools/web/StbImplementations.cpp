// The desktop build links Debian's stb library; the browser build compiles the part it uses here.
// (Pictures from outside go through libpng and libjpeg-turbo, never stb_image.)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
