#pragma once
// The web build's stand-in for OpenAL Soft's <AL/efx.h>: the effects extension's names the engine
// uses, with OpenAL Soft's values. The browser's OpenAL has no effects (alcIsExtensionPresent says
// no), so the entry points are only ever types here.
#include <AL/al.h>

#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif

#define ALC_MAX_AUXILIARY_SENDS 0x20003
#define AL_DIRECT_FILTER 0x20005
#define AL_AUXILIARY_SEND_FILTER 0x20006
#define AL_FILTER_TYPE 0x8001
#define AL_FILTER_NULL 0x0000
#define AL_FILTER_LOWPASS 0x0001
#define AL_LOWPASS_GAIN 0x0001
#define AL_LOWPASS_GAINHF 0x0002
#define AL_EFFECT_TYPE 0x8001
#define AL_EFFECT_NULL 0x0000
#define AL_EFFECT_ECHO 0x0004
#define AL_ECHO_DELAY 0x0001
#define AL_ECHO_LRDELAY 0x0002
#define AL_ECHO_DAMPING 0x0003
#define AL_ECHO_FEEDBACK 0x0004
#define AL_ECHO_SPREAD 0x0005
#define AL_EFFECTSLOT_NULL 0x0000
#define AL_EFFECTSLOT_EFFECT 0x0001
#define AL_EFFECTSLOT_GAIN 0x0002

typedef void(AL_APIENTRY* LPALGENEFFECTS)(ALsizei, ALuint*);
typedef void(AL_APIENTRY* LPALDELETEEFFECTS)(ALsizei, const ALuint*);
typedef void(AL_APIENTRY* LPALEFFECTI)(ALuint, ALenum, ALint);
typedef void(AL_APIENTRY* LPALEFFECTF)(ALuint, ALenum, ALfloat);
typedef void(AL_APIENTRY* LPALGENFILTERS)(ALsizei, ALuint*);
typedef void(AL_APIENTRY* LPALDELETEFILTERS)(ALsizei, const ALuint*);
typedef void(AL_APIENTRY* LPALFILTERI)(ALuint, ALenum, ALint);
typedef void(AL_APIENTRY* LPALFILTERF)(ALuint, ALenum, ALfloat);
typedef void(AL_APIENTRY* LPALGENAUXILIARYEFFECTSLOTS)(ALsizei, ALuint*);
typedef void(AL_APIENTRY* LPALDELETEAUXILIARYEFFECTSLOTS)(ALsizei, const ALuint*);
typedef void(AL_APIENTRY* LPALAUXILIARYEFFECTSLOTI)(ALuint, ALenum, ALint);
typedef void(AL_APIENTRY* LPALAUXILIARYEFFECTSLOTF)(ALuint, ALenum, ALfloat);
