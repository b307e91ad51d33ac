#pragma once
// The audio module: clips from Ogg Vorbis and WAV files, the AudioSource
// component, and the mixers behind it (recording by default; software mixing
// for a device).
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/mixer.h"
#include "engine/audio/ogg.h"
#include "engine/audio/recording_mixer.h"
#include "engine/audio/software_mixer.h"
#include "engine/audio/wav.h"

namespace engine {

class World;

// Adds the "clip" asset type (Ogg Vorbis or WAV files) and the AudioSource component type
// (scene keys: clip {"clip": path}, volume, mute, loop, playOnAwake; dump:
// clip name, isPlaying, volume, mute).
void RegisterAudioComponents();

// Per-frame upkeep of every audio source in the world: plays playOnAwake
// sources whose object became active, stops those whose object went
// inactive, forgets voices that ended in engine time. Call it once a frame
// from a frame system (it fits the animate step's signature).
void StepAudio(World& world, float dt);

}  // namespace engine
