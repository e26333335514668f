#pragma once
// The hooks the tests hold the sound engine by. No program calls any of it.
#include <functional>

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

}  // namespace con::testing
