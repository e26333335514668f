#include "music/sequencer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace music {
namespace {

// The tempo until the song sets one: 120 quarters a minute.
constexpr uint32_t kFirstTempo = 500000;

// What a block takes from the budget to send the event.
double Cost(const Event& e, const Track& track) {
  if (e.kind != Event::Kind::SysEx) return 1;
  return 1 + static_cast<double>(track.sysex[e.value].size() / 3);
}

}  // namespace

Sequencer::Sequencer(std::shared_ptr<const Song> song, bool again)
    : song_(std::move(song)), again_(again), next_(song_->tracks.size(), 0) {
  for (const Track& t : song_->tracks) lasts_ = lasts_ || t.end > 0;
  StartPass(0);
}

void Sequencer::SetTempo(uint32_t microseconds) {
  // Kept to a float's precision, as a MIDI file player keeps it: the ticks
  // reached drift from exact as its do.
  msecATick_ = static_cast<float>(static_cast<double>(microseconds) / song_->division / 1000.0);
  startMsec_ = curMsec_;
  startTicks_ = curTicks_;
}

void Sequencer::StartPass(int64_t msec) {
  std::fill(next_.begin(), next_.end(), 0);
  curMsec_ = msec;
  curTicks_ = 0;
  SetTempo(kFirstTempo);
}

bool Sequencer::SendDue(const Send& send) {
  bool done = true;
  for (size_t t = 0; t < song_->tracks.size(); ++t) {
    const Track& track = song_->tracks[t];
    size_t& next = next_[t];
    for (; next < track.events.size() && track.events[next].tick <= curTicks_; ++next) {
      const Event& e = track.events[next];
      const double cost = std::min(Cost(e, track), static_cast<double>(kMostEventsABlock));
      if (cost > budget_) return false;
      budget_ -= cost;
      if (e.kind == Event::Kind::Tempo) SetTempo(e.value);
      else send(e, track);
    }
    done = done && next == track.events.size() && curTicks_ >= track.end;
  }
  return done;
}

bool Sequencer::Block(int64_t msec, const Send& send) {
  if (ended_) return false;
  const int64_t passed = std::max<int64_t>(msec - curMsec_, 0);
  budget_ = std::min<double>(kMostEventsABlock, budget_ + kMostEventsASecond * static_cast<double>(passed) / 1000.0);
  curMsec_ = std::max(msec, curMsec_);
  // Rounded to the nearest tick, as a MIDI file player rounds it; a tempo
  // of a microsecond a quarter reaches past any song's end, never past the
  // count.
  const double ticks = static_cast<double>(curMsec_ - startMsec_) / msecATick_ + 0.5;
  curTicks_ = startTicks_ + static_cast<int64_t>(std::min(ticks, double{std::numeric_limits<uint32_t>::max()}));
  if (!SendDue(send)) return true;
  if (!again_ || !lasts_) {
    ended_ = true;
    return false;
  }
  // It starts again within the block it ended in: no gap but the block.
  StartPass(curMsec_);
  SendDue(send);
  return true;
}

}  // namespace music
