// Standard MIDI Files: writing the songs the score compiler makes, and
// reading them back for the build's own checks and the dump, and every
// piece the window plays before the synthesizer is given it anew.
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "music/song.h"

namespace music {
namespace {

// The longest delta time: four bytes of a variable-length number.
constexpr uint32_t kMostDelta = 0x0FFFFFFF;

// Appends the low `bytes` bytes of v, the highest first: 480 in two bytes goes as 01 E0. Higher
// bits are cut off silently, so v has to fit.
void PutBigEndian(std::string& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Seven bits go in each byte, and each byte but the last has its high bit set. The groups come out
// of v lowest first, so they wait in buf and are written backwards: 480 gives 60, then 83, and
// goes out as 83 60. Five bytes hold any uint32_t, but Reader::Variable takes four at most, so a
// caller keeps v within kMostDelta.
void PutVariable(std::string& out, uint32_t v) {
  char buf[5];
  int n = 0;
  buf[n++] = static_cast<char>(v & 0x7F);
  while ((v >>= 7) != 0) buf[n++] = static_cast<char>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(buf[--n]);
}

// Builds the body first, since the chunk's length stands before it.
std::string TrackBytes(const Track& track, bool playsAgain) {
  std::string out;
  if (playsAgain) {
    // The length is given because the first byte, the delta time, is zero, and a plain C string
    // would end there. The marker goes before any event, where ReadTrack looks for it.
    out += std::string("\x00\xFF\x06", 3);
    PutVariable(out, static_cast<uint32_t>(kPlaysAgainMarker.size()));
    out += kPlaysAgainMarker;
  }
  uint32_t at = 0;
  // No status yet: -1 equals no status byte, so the next channel event writes its own.
  int running = -1;
  // A pause longer than a delta time's four bytes can say (the skipped
  // events of another writer's file may add up to one) goes in parts, each
  // but the last ended by an empty text, which every reader skips.
  auto delta = [&](uint32_t ticks) {
    // A pause of 0x10000000 ticks goes as 0x0FFFFFFF with an empty text, then a delta of 1; one of
    // exactly kMostDelta goes whole.
    for (; ticks > kMostDelta; ticks -= kMostDelta) {
      PutVariable(out, kMostDelta);
      out += std::string("\xFF\x01\x00", 3);
      // A meta event ends the running status, as it does in ReadTrack, so the status has to be
      // written again after it.
      running = -1;
    }
    PutVariable(out, ticks);
  };
  auto channelEvent = [&](int status, std::initializer_list<uint32_t> data) {
    if (status != running) out.push_back(static_cast<char>(status));
    running = status;
    // The mask keeps a data byte from looking like a status byte; a value above 127 loses its
    // upper bits.
    for (uint32_t d : data) out.push_back(static_cast<char>(d & 0x7F));
  };
  for (const Event& e : track.events) {
    // The events have to be in time order: the difference is unsigned, and a step back would wrap
    // to a huge pause.
    delta(e.tick - at);
    at = e.tick;
    switch (e.kind) {
      // A silent note on ends a note and keeps the running status of the ons.
      case Event::Kind::NoteOff:
        // A release velocity other than 0 needs the 0x80, since with 0x90 it would start a note.
        channelEvent((e.velocity == 0 ? 0x90 : 0x80) | e.channel, {e.value, e.velocity});
        break;
      case Event::Kind::NoteOn: channelEvent(0x90 | e.channel, {e.value, e.velocity}); break;
      case Event::Kind::Program: channelEvent(0xC0 | e.channel, {e.value}); break;
      case Event::Kind::Volume: channelEvent(0xB0 | e.channel, {7, e.value}); break;
      case Event::Kind::Tempo:
        out += "\xFF\x51\x03";
        PutBigEndian(out, e.value, 3);
        running = -1;
        break;
      case Event::Kind::Controller: channelEvent(0xB0 | e.channel, {e.value, e.velocity}); break;
      case Event::Kind::KeyPressure: channelEvent(0xA0 | e.channel, {e.value, e.velocity}); break;
      case Event::Kind::ChannelPressure: channelEvent(0xD0 | e.channel, {e.value}); break;
      // The low seven bits go first: 8192, the middle, goes as 0 and 64.
      case Event::Kind::PitchBend: channelEvent(0xE0 | e.channel, {e.value & 0x7F, e.value >> 7}); break;
      case Event::Kind::SysEx: {
        const std::string& data = track.sysex.at(e.value);
        // The velocity holds the message's own status byte, 0xF0 or 0xF7, so it is written as it
        // stands.
        out.push_back(static_cast<char>(e.velocity));
        PutVariable(out, static_cast<uint32_t>(data.size()));
        out += data;
        running = -1;
        break;
      }
    }
  }
  // The end may not lie before the last event, or this difference wraps too.
  delta(track.end - at);
  out += std::string("\xFF\x2F\x00", 3);
  std::string chunk = "MTrk";
  // The length counts the body alone, without the eight bytes of the id and the length.
  PutBigEndian(chunk, static_cast<uint32_t>(out.size()), 4);
  return chunk + out;
}

// A cursor over bytes it does not own, which must outlive it and the views it gives out. Each read
// checks what is left and throws SmfError when that is too little, so pos_ never passes the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  uint8_t Byte() {
    if (AtEnd()) throw SmfError("the file ends inside a chunk");
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint8_t Peek() const {
    if (AtEnd()) throw SmfError("the file ends inside a chunk");
    return static_cast<uint8_t>(bytes_[pos_]);
  }
  uint32_t BigEndian(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | Byte();
    return v;
  }
  // 83 60 reads as 3 * 128 + 96 = 480. Four bytes give 28 bits at most, so v cannot overflow.
  uint32_t Variable() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = Byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    throw SmfError("a variable-length number longer than four bytes");
  }
  std::string_view Take(uint32_t n) {
    // Compared with what is left, not as pos_ + n, which could wrap where size_t has 32 bits.
    if (n > bytes_.size() - pos_) throw SmfError("a chunk runs past the end of the file");
    std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Reads one track; `first` for the first, where the mark of a song that
// plays again stands.
Track ReadTrack(std::string_view body, bool first, bool& playsAgain) {
  // Sees this chunk alone, so a length that runs too far throws instead of reaching into the next
  // chunk.
  Reader in(body);
  Track track;
  bool firstEvent = true;
  uint32_t tick = 0;
  int running = -1;
  while (true) {
    if (in.AtEnd()) throw SmfError("a track without an end-of-track");
    const uint32_t delta = in.Variable();
    // Tested before the sum, which would wrap and put later events before earlier ones.
    if (delta > UINT32_MAX - tick) throw SmfError("a track longer than a tick count holds");
    tick += delta;
    int status = in.Peek();
    // A byte with its high bit set is a status and is taken. Any other is already data: it was
    // only peeked at, so it stays for the reads below, and the last channel status serves again.
    if (status & 0x80) {
      in.Byte();
    } else {
      if (running < 0) throw SmfError("a data byte without a status");
      status = running;
    }
    // Any kind of event clears this, a skipped one too, so a marker that follows even a text does
    // not count.
    const bool atFirst = std::exchange(firstEvent, false);
    if (status == 0xFF) {
      const uint8_t type = in.Byte();
      // Data of any type is taken by its length, which is how the unused meta events are skipped.
      std::string_view data = in.Take(in.Variable());
      running = -1;
      if (type == 0x2F) {
        if (!in.AtEnd()) throw SmfError("events after the end-of-track");
        track.end = tick;
        return track;
      }
      if (type == 0x06 && first && atFirst && tick == 0 && data == kPlaysAgainMarker) playsAgain = true;
      if (type == 0x51) {
        if (data.size() != 3) throw SmfError("a tempo that is not three bytes");
        uint32_t us = 0;
        for (char c : data) us = (us << 8) | static_cast<uint8_t>(c);
        if (us == 0) throw SmfError("a tempo of zero");
        track.events.push_back({tick, Event::Kind::Tempo, 0, us, 0});
      }
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      // The index is the size before the bytes are added, so this push has to come before the
      // emplace_back.
      track.events.push_back({tick, Event::Kind::SysEx, 0, static_cast<uint32_t>(track.sysex.size()),
                              static_cast<uint8_t>(status)});
      track.sysex.emplace_back(in.Take(in.Variable()));
      running = -1;
      continue;
    }
    if (status >= 0xF0) throw SmfError("a system message inside a track");
    // Only channel statuses, 0x80 to 0xEF, get this far, so nothing else can become the running
    // status.
    running = status;
    const uint8_t channel = status & 0x0F;
    const int kind = status & 0xF0;
    const int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    uint8_t data[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
      data[i] = in.Byte();
      if (data[i] & 0x80) throw SmfError("a status byte where a data byte belongs");
    }
    // A note on of velocity 0 ends a note: it fails this test and becomes a NoteOff below, which
    // TrackBytes writes as 0x90 again.
    if (kind == 0x90 && data[1] > 0) {
      track.events.push_back({tick, Event::Kind::NoteOn, channel, data[0], data[1]});
    } else if (kind == 0x80 || kind == 0x90) {
      track.events.push_back({tick, Event::Kind::NoteOff, channel, data[0], data[1]});
    } else if (kind == 0xC0) {
      track.events.push_back({tick, Event::Kind::Program, channel, data[0], 0});
    } else if (kind == 0xB0 && data[0] == 7) {
      // Controller 7 becomes a Volume whose value is the setting; TrackBytes puts the 7 back.
      track.events.push_back({tick, Event::Kind::Volume, channel, data[1], 0});
    } else if (kind == 0xB0) {
      track.events.push_back({tick, Event::Kind::Controller, channel, data[0], data[1]});
    } else if (kind == 0xA0) {
      track.events.push_back({tick, Event::Kind::KeyPressure, channel, data[0], data[1]});
    } else if (kind == 0xD0) {
      track.events.push_back({tick, Event::Kind::ChannelPressure, channel, data[0], 0});
    } else {  // 0xE0
      track.events.push_back({tick, Event::Kind::PitchBend, channel, data[0] | uint32_t{data[1]} << 7, 0});
    }
    // Stops an overlong track while it is being read. Tempo and system exclusive events have gone
    // round by continue, so they count at the next channel event or in CheckWhatItSends.
    if (track.events.size() > kMostEvents) throw SmfError("more events than any piece sends");
  }
}

// The bounds on what the song sends: in one pass and at one tick. What it
// sends a second is the sequencer's to bound, as it plays.
void CheckWhatItSends(const Song& song) {
  // The ticks of all tracks together, since the bounds hold for the song and not for each track.
  std::vector<uint32_t> ticks;
  for (const Track& t : song.tracks) {
    // ticks never holds more than kMostEvents, so the subtraction cannot wrap.
    if (t.events.size() > kMostEvents - ticks.size()) throw SmfError("more events than any piece sends");
    for (const Event& e : t.events) ticks.push_back(e.tick);
  }
  std::sort(ticks.begin(), ticks.end());
  for (size_t from = 0, to; from < ticks.size(); from = to) {
    // Steps over a run of equal ticks: with 0, 0, 0, 96 the first run goes from 0 to 3 and counts
    // three, the next from 3 to 4 and counts one.
    to = std::upper_bound(ticks.begin() + from, ticks.end(), ticks[from]) - ticks.begin();
    if (to - from > kMostAtOnce) throw SmfError("more events at one time than any piece sends");
  }
}

}  // namespace

std::string WriteSmf(const Song& song) {
  std::string out = "MThd";
  PutBigEndian(out, 6, 4);
  PutBigEndian(out, 1, 2);
  PutBigEndian(out, static_cast<uint32_t>(song.tracks.size()), 2);
  PutBigEndian(out, song.division, 2);
  for (size_t t = 0; t < song.tracks.size(); ++t) out += TrackBytes(song.tracks[t], t == 0 && song.playsAgain);
  return out;
}

Song ReadSmf(std::string_view bytes) {
  Reader in(bytes);
  if (bytes.substr(0, 4) != "MThd") throw SmfError("not a Standard MIDI File (no MThd)");
  if (bytes.size() > kMostSmfBytes) throw SmfError("larger than any piece of music");
  in.Take(4);
  const uint32_t headerLength = in.BigEndian(4);
  if (headerLength < 6) throw SmfError("a header shorter than six bytes");
  // A longer header is taken whole, but only its first six bytes are read, so the chunks after it
  // are still found.
  std::string_view header = in.Take(headerLength);
  Reader h(header);
  const uint32_t format = h.BigEndian(2);
  const uint32_t tracks = h.BigEndian(2);
  const uint32_t division = h.BigEndian(2);
  if (format > 1) throw SmfError("a format other than 0 or 1");
  if (tracks == 0 || (format == 0 && tracks != 1)) throw SmfError("a track count the format does not allow");
  if (tracks > kMostTracks) throw SmfError("more tracks than any piece holds");
  // The high bit marks a division by time-code frames. Zero would have LengthSeconds divide by it.
  if (division == 0 || (division & 0x8000)) throw SmfError("a time division that is not ticks a quarter");
  Song song;
  song.division = static_cast<uint16_t>(division);
  // Only MTrk chunks count towards the header's number; others are stepped over by their length,
  // and whatever follows the last track is not read.
  while (song.tracks.size() < tracks) {
    if (in.AtEnd()) throw SmfError("fewer tracks than the header says");
    std::string_view id = in.Take(4);
    std::string_view body = in.Take(in.BigEndian(4));
    if (id == "MTrk") song.tracks.push_back(ReadTrack(body, song.tracks.empty(), song.playsAgain));
  }
  CheckWhatItSends(song);
  return song;
}

// Adds up the stretches between tempo changes. At 480 ticks a quarter, 960 ticks at 500000 and 960
// more at 250000 make 1 + 0.5 = 1.5 seconds.
double LengthSeconds(const Song& song) {
  uint32_t end = 0;
  // Sorts the tempos of all tracks by tick. Those at the same tick keep the order they were added
  // in, so the last one holds and the others last no time.
  std::multimap<uint32_t, uint32_t> tempos;
  for (const Track& t : song.tracks) {
    end = std::max(end, t.end);
    for (const Event& e : t.events)
      if (e.kind == Event::Kind::Tempo) tempos.emplace(e.tick, e.value);
  }
  double seconds = 0;
  uint32_t at = 0, us = 500000;  // 120 a minute until a tempo says otherwise
  for (const auto& [tick, value] : tempos) {
    // A tempo at or past the end changes nothing, and going on to it would make end - at wrap.
    if (tick >= end) break;
    seconds += double(tick - at) * us / 1e6 / song.division;
    at = tick;
    us = value;
  }
  return seconds + double(end - at) * us / 1e6 / song.division;
}

std::string Dump(const Song& song) {
  // The mark is a flag of the song and not an event, so it gets a line of its own, as track 0 at
  // tick 0.
  std::string out = song.playsAgain ? "0 0 plays again\n" : "";
  char line[96];
  for (size_t t = 0; t < song.tracks.size(); ++t) {
    for (const Event& e : song.tracks[t].events) {
      // Channels are shown from 1 to 16, though events hold 0 to 15.
      const int ch = e.channel + 1;
      switch (e.kind) {
        case Event::Kind::NoteOn: std::snprintf(line, sizeof line, "%zu %u on %d %u %u\n", t, e.tick, ch, e.value, e.velocity); break;
        case Event::Kind::NoteOff: std::snprintf(line, sizeof line, "%zu %u off %d %u\n", t, e.tick, ch, e.value); break;
        case Event::Kind::Program: std::snprintf(line, sizeof line, "%zu %u program %d %u\n", t, e.tick, ch, e.value); break;
        case Event::Kind::Volume: std::snprintf(line, sizeof line, "%zu %u volume %d %u\n", t, e.tick, ch, e.value); break;
        case Event::Kind::Tempo: std::snprintf(line, sizeof line, "%zu %u tempo %u\n", t, e.tick, e.value); break;
        case Event::Kind::Controller: std::snprintf(line, sizeof line, "%zu %u controller %d %u %u\n", t, e.tick, ch, e.value, e.velocity); break;
        case Event::Kind::KeyPressure: std::snprintf(line, sizeof line, "%zu %u key pressure %d %u %u\n", t, e.tick, ch, e.value, e.velocity); break;
        case Event::Kind::ChannelPressure: std::snprintf(line, sizeof line, "%zu %u pressure %d %u\n", t, e.tick, ch, e.value); break;
        case Event::Kind::PitchBend: std::snprintf(line, sizeof line, "%zu %u bend %d %u\n", t, e.tick, ch, e.value); break;
        // Shows only how many bytes the message has; at() throws if the index is not in this
        // track's sysex.
        case Event::Kind::SysEx: std::snprintf(line, sizeof line, "%zu %u sysex %zu bytes\n", t, e.tick, song.tracks[t].sysex.at(e.value).size()); break;
      }
      out += line;
    }
    std::snprintf(line, sizeof line, "%zu %u end\n", t, song.tracks[t].end);
    out += line;
  }
  return out;
}

}  // namespace music
