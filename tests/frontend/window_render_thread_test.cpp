// The window's render thread at a close that does not wait for it: a thread
// left inside FluidSynth keeps the library to itself until it leaves, and
// what a thread finds while the close waits for it is said.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>

#include "common/child_program.h"
#include "common/hang_watch.h"
#include "console/console.h"
#include "console/front_end_screen.h"
#include "outlet/outlet.h"
#include "outlet/outlet_testing.h"
#include "sound/midi_synth.h"
#include "sound/render_thread.h"
#include "frontend/frontend_testing.h"
#include "sound/sound_testing.h"

namespace window_render_thread {

namespace fs = std::filesystem;

using testing_support::RunInWindow;

// Game waits until `done` holds; false when ten minutes of waits pass first
// (a guard against a hang, not a time the test expects).
template <class Done>
bool WindowWaitsFor(Done done) {
  for (int i = 0; i < 12000 && !done(); ++i) con::Wait(5);
  return done();
}

// A promise kept once, whoever keeps it first.
struct Release {
  std::promise<void> promise;
  std::shared_future<void> kept = promise.get_future().share();
  std::once_flag once;
  void Keep() {
    std::call_once(once, [this] { promise.set_value(); });
  }
};

TEST(WindowRenderThread, TheCloseWaitsTwoSecondsForTheThread) {
  EXPECT_EQ(con::detail::RenderThread::kEndBound, std::chrono::seconds(2));
}

// The first window's thread is held as it reads the sound font, past the
// close's bound, and left; the next window's thread finds the library
// taken and waits, off the game's thread, until the one left behind has
// read its font and gone; only then does it read its own, and its music
// plays. Never two threads in the load at once.
TEST(WindowRenderThread, TheNextWindowsThreadWaitsForOneLeftInsideTheSynthesizer) {
  if (!fs::exists(con::detail::SoundFontPath())) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  fs::copy_file(fs::path(VORLANIS_BUILD_DIR) / "game" / "M-CITY.MID", "M-CITY.MID",
                fs::copy_options::overwrite_existing);
  // Never destroyed: the thread left behind may reach them after the test.
  struct State {
    std::atomic<int> loads{0}, inLoad{0};
    std::atomic<bool> twoAtOnce{false}, found{false};
    Release firstLoad;
  };
  static State* const state = new State;
  con::testing::SetSoundFontLoadHook([] {
    const int load = ++state->loads;
    if (state->inLoad.fetch_add(1) > 0) {
      state->twoAtOnce = true;
      state->firstLoad.Keep();
    }
    if (load == 1) state->firstLoad.kept.wait();
    --state->inLoad;
  });
  con::testing::SetSynthLibraryTakenHook([] {
    state->found = true;
    state->firstLoad.Keep();
  });
  bool loadBegan = false, played = false;
  const int rc = RunInWindow([&] {
    con::ExpectMidiMusic();
    loadBegan = WindowWaitsFor([] { return state->loads > 0; });
    return 0;
  });
  const int loadsAtTheClose = state->loads;
  RunInWindow([&] {
    con::ExpectMidiMusic();
    con::SendMusicCommand("OPEN SEQUENCER!M-CITY.MID ALIAS SCENE");
    con::SendMusicCommand("PLAY SCENE");
    played = WindowWaitsFor([] { return con::testing::WindowMusicSounding() == "SCENE"; });
    return 0;
  });
  con::testing::SetSynthLibraryTakenHook({});
  con::testing::SetSoundFontLoadHook({});
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(loadBegan);
  EXPECT_EQ(loadsAtTheClose, 1);
  EXPECT_FALSE(state->twoAtOnce) << "two render threads read the sound font at once";
  EXPECT_TRUE(state->found) << "the next thread found the library taken";
  EXPECT_TRUE(played);
  EXPECT_EQ(state->loads, 2);
}

// A thread told to end while it reads the sound font goes on to the read's
// end, as a read of the disk does; a damaged font found there, while the
// close waits for the thread, is said as the window ends. The close is held
// until the thread has ended, so that a machine too busy to read the font
// within the close's bound never leaves the thread behind here.
TEST(WindowRenderThread, WhatTheThreadFindsWhileTheCloseWaitsIsSaid) {
  if (!fs::exists(con::detail::SoundFontPath())) GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  const std::string font = (fs::current_path() / "damaged.sf2").string();
  std::ofstream(font, std::ios::binary) << std::string("RIFF\x04\0\0\0sfbk", 12);
  ::setenv("SDL_SOUNDFONTS", font.c_str(), 1);
  struct State {
    std::atomic<bool> loading{false};
    Release load;
    Release ended;
  };
  static State* const state = new State;
  con::testing::SetSoundFontLoadHook([] {
    state->loading = true;
    state->load.kept.wait();
  });
  con::testing::SetRenderThreadEndedHook([] { state->ended.Keep(); });
  // Let go once the thread has been told to end, and wait for its end.
  bool threadEnded = false;
  con::testing::SetRenderThreadClosingHook([&threadEnded] {
    state->load.Keep();
    threadEnded = state->ended.kept.wait_for(testing_support::kHangBound) == std::future_status::ready;
  });
  bool loadBegan = false;
  ::testing::internal::CaptureStderr();
  RunInWindow([&] {
    con::ExpectMidiMusic();
    loadBegan = WindowWaitsFor([] { return state->loading.load(); });
    return 0;
  });
  const std::string printed = ::testing::internal::GetCapturedStderr();
  con::testing::SetRenderThreadClosingHook({});
  con::testing::SetRenderThreadEndedHook({});
  con::testing::SetSoundFontLoadHook({});
  ::unsetenv("SDL_SOUNDFONTS");
  EXPECT_TRUE(loadBegan);
  EXPECT_TRUE(threadEnded);
  EXPECT_NE(printed.find("vorlanis: " + font + ": not a sound font FluidSynth can read"), std::string::npos)
      << printed;
}

// Each thread the game starts for itself sees to a signal stack of its own
// as it begins, so that an overflow there still says the last words.
TEST(WindowRenderThread, EveryThreadTheGameStartsHasASignalStackOfItsOwn) {
  struct Case {
    const char* name;
    std::function<void()> startAndEnd;
  };
  const Case cases[] = {
      {"the render thread", [] { con::detail::RenderThread(false).Close(); }},
      {"the glyph warm-up", [] {
         con::detail::StopGlyphWarmUp();
         con::detail::StartGlyphWarmUp();
         con::detail::StopGlyphWarmUp();
       }},
  };
  for (const Case& c : cases) {
    const int before = con::testing::SignalStacksSetUp();
    c.startAndEnd();
    EXPECT_EQ(con::testing::SignalStacksSetUp() - before, 1) << c.name;
  }
}

}  // namespace window_render_thread
