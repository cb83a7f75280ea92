#pragma once
// Sound output. Clips are mono float samples (synthesized by the content at
// start-up). An AudioSource plays one-shots, each with the pitch the source
// had when it started, and its own looping clip; volume and mute apply to
// all its voices. The AudioMixer system keeps a fixed table of voices (a cap,
// the oldest one-shot replaced first) and sends every change through a
// lock-free queue to the SDL audio thread, which mixes with linear
// interpolation resampling, holds the mix under full scale with a peak
// limiter and never allocates or locks. Without a device
// (headless runs, tests, or none available) the null device advances the
// voices with the frame time, records every sound started and renders the
// mix offline on request.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/peak_limiter.h"
#include "platform/audio/wav_file.h"
