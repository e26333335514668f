#pragma once
// The hooks the tests hold the sound engine by, and what they read of a
// mixer. In the sound's testing library, which only the test program and the
// benchmarks link.
#include <cstdint>
#include <functional>
#include <string>

#include "sound/mixer.h"

namespace con::testing {

// Called on the render thread as it begins to read the sound font, inside
// FluidSynth as far as other render threads are concerned, so a test can
// hold the load there as a slow drive would; an empty function: none.
void SetSoundFontLoadHook(std::function<void()> hook);
// Called on the render thread each time it has taken up what the game asked
// for last (a piece opened, one found unplayable, or silence), with what it
// found among what the game's thread is to say, before it renders any of it:
// a test can hold the thread there. An empty function: none.
void SetMusicTakenUpHook(std::function<void()> hook);
// Called on a render thread that finds FluidSynth taken by another (one
// left at a close), as it begins to wait for it. An empty function: none.
void SetSynthLibraryTakenHook(std::function<void()> hook);
// Called on the game's thread once the render thread has been told to end,
// before the close waits for it. An empty function: none.
void SetRenderThreadClosingHook(std::function<void()> hook);
// Called on a render thread once it has said to the close that it has ended,
// what it found recorded before: a test can hold the close until then. An
// empty function: none.
void SetRenderThreadEndedHook(std::function<void()> hook);
// Called on the game's thread as the window's sound begins to shut down,
// before the sound device closes and the render thread is stopped (or left);
// an empty function: none.
void SetSoundShutdownHook(std::function<void()> hook);

// The alias of the piece the mixer sounds now, "" when none does (or the
// render thread has not yet taken it up).
std::string MixerSounding(detail::Mixer& mixer);
// How much of the sounding piece has been rendered since its "PLAY"
// (seconds of music, its repeats included); 0 when none sounds.
double MixerSoundingSeconds(detail::Mixer& mixer);
// Frames of the piece wanted last that the sound device has taken, 0 until
// it has: only the benchmarks read it.
uint64_t MixerHeardFrames(detail::Mixer& mixer);

}  // namespace con::testing
