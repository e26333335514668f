#include "sound/mixer.h"

#include "console/files.h"
#include "sound/library_gate.h"
#include "sound/music_command.h"
#include "sound/render_thread.h"
#include "sound/sound_device.h"
#include "outlet/outlet.h"

namespace con::detail {

Mixer::Mixer() : device_(std::make_unique<SoundDevice>()) {}
Mixer::~Mixer() { Shutdown(); }

void Mixer::Start(bool loadFont) {
  if (render_) {
    if (loadFont) render_->LoadFont();
    return;
  }
  render_ = std::make_unique<RenderThread>(loadFont);
}

void Mixer::Preload() { Start(true); }

void Mixer::SayFindings() {
  if (!render_) return;
  for (const RenderThread::Finding& f : render_->TakeFindings()) {
    if (f.refused) unplayable_.insert(f.path);
    if (said_.insert(f.path).second) Say("vorlanis: " + f.path + ": " + f.what);
  }
}

bool Mixer::Playing() { return render_ && render_->Playing(); }

uint64_t Mixer::RenderedFrames() { return render_ ? render_->RenderedFrames() : 0; }

void Mixer::Command(std::string_view command) {
  SayFindings();
  MusicCommand c = ParseMusicCommand(command);
  auto it = open_.find(c.alias);
  switch (c.verb) {
    case MusicCommand::Verb::Open: {
      // Only named here, its name found as it is spelt in its folder: the
      // render thread opens and reads the file when it is played. A scene
      // that a set lacks is silent, the sound device not even opened for it.
      if (it != open_.end()) return;
      std::string path = FoundPath(c.file);
      if (MusicFileExists(path)) open_[c.alias] = std::move(path);
      return;
    }
    case MusicCommand::Verb::Play: {
      if (it == open_.end()) return;
      if (playing_ == c.alias && Playing()) return;
      // A file found unplayable once this run stays so: its scene is silent
      // without a library reading it again. A player who mends it hears it
      // from the next start.
      if (unplayable_.count(it->second)) {
        if (render_) render_->Want("", "");
        playing_.clear();
        return;
      }
      if (!device_->Open()) return;
      Start(false);
      render_->DeviceOpen(device_->Rate(), device_->Channels());
      device_->Feed(render_.get());
      render_->Want(it->second, c.alias);
      playing_ = c.alias;
      return;
    }
    case MusicCommand::Verb::Close:
      if (it == open_.end()) return;
      if (playing_ == c.alias) {
        if (render_) render_->Want("", "");
        playing_.clear();
      }
      open_.erase(it);
      return;
    case MusicCommand::Verb::None:
      return;
  }
}

void Mixer::Beep() { device_->Beep(); }

int64_t Mixer::Passes() const { return device_->Passes(); }

void Mixer::Shutdown() {
  CallHook(&RenderHooks::shutdown);
  // The callback lets go of the render thread first, then the thread ends
  // (or is left, holding all it uses), and what it found until then is said.
  device_->Close();
  if (render_) render_->Close();
  SayFindings();
  render_.reset();
  open_.clear();
  playing_.clear();
}

}  // namespace con::detail
