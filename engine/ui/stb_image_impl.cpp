// The one translation unit holding stb_image's implementation (Debian's
// libstb-dev ships the header only for us to compile).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
