// The one translation unit holding stb_vorbis's implementation (Debian's
// libstb-dev ships it as a header for us to compile). Only reading from
// memory is compiled in; ogg.cpp is the engine's one user.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
// The app's clips are mono or stereo; more channels are refused when opened.
#define STB_VORBIS_MAX_CHANNELS 2
#include <stb/stb_vorbis.h>
