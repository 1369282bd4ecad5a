#pragma once
// The web build's stand-in for OpenAL Soft's <AL/alext.h>: emscripten's built-in OpenAL ships
// al.h and alc.h only. The names the engine uses, with OpenAL Soft's values; the loopback
// extension is absent in the browser (alcIsExtensionPresent says no), so its entry points are
// only ever types here.
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define AL_SOURCE_DISTANCE_MODEL 0x200
#define AL_SOURCE_RADIUS 0x1031

typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
