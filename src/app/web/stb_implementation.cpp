// The desktop links Debian's libstb, which holds these; the web build compiles them itself.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
#include <stb_vorbis.h>
