// The decoder's own code, instrumented with the fuzz target (the game links Debian's libstb).
#include <stb_vorbis.h>
