/*
 * Compiles a text score into tracks of timed MIDI-like events. The text is first split by channel
 * letter into characters that remember their line and column, so that errors can point at the
 * source. Each used channel is then interpreted from tick 0 with its own position, octave, default
 * length and loop stack; loops are played out by moving the read position back. Tempo changes and
 * the play-again mark are shared by all channels. The tempo changes end up in a first track of
 * their own, followed by one track per used channel.
 */
#include "music/mml.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace music {
namespace {

// A quarter note is 480 ticks, a whole note 1920; lengths must divide this evenly.
constexpr uint32_t kWhole = 4 * 480;
constexpr uint8_t kVelocity = 100;
constexpr int kChannels = 16;
// Far more than any scene needs; stops a runaway loop from filling memory
// or running for hours.
constexpr size_t kMaxEvents = 1'000'000;
constexpr uint32_t kMaxTicks = 100'000'000;

// A character of a channel's text with the place it was written.
struct Char {
  char c;
  int line, column;
};

// Positions are indices into the channel's text, and pass counts the passes already completed.
struct Loop {
  size_t body;   // the first character inside "["
  size_t close;  // the "]"
  size_t after;  // past the count after "]"
  int count;
  int pass = 0;
};

// Good for one Compile, which moves the events out. It keeps references to the text, tempo list
// and flag, so these must outlive it.
class Channel {
 public:
  Channel(uint8_t channel, const std::vector<Char>& text, std::vector<Event>& tempo, bool& playsAgain)
      : ch_(channel), text_(text), tempo_(tempo), playsAgain_(playsAgain) {}

  Track Compile() {
    while (Skip(), pos_ < text_.size()) Command();
    if (!loops_.empty()) Fail(text_[loops_.back().body - 1], "a \"[\" without its \"]\"");
    if (tie_) Fail(*tie_, "a \"&\" with no note after it");
    // Offs before changes before ons at the same tick, each kind in the
    // order written.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      // Without offs first, the off of the first note in "cc" would share tick 480 with the second
      // note's on and could silence it. Sorting is needed because an off is stored as soon as its
      // note is read, ahead of its time.
      auto rank = [](Event::Kind k) { return k == Event::Kind::NoteOff ? 0 : k == Event::Kind::NoteOn ? 2 : 1; };
      return a.tick != b.tick ? a.tick < b.tick : rank(a.kind) < rank(b.kind);
    });
    return Track{std::move(events_), tick_};
  }

 private:
  [[noreturn]] static void Fail(const Char& at, const std::string& what) { throw MmlError(at.line, at.column, what); }
  [[noreturn]] void FailHere(const std::string& what) const {
    if (pos_ < text_.size()) Fail(text_[pos_], what);
    // At the end of the text the error points one column past the last character.
    Fail(text_.empty() ? Char{' ', 1, 1} : Char{' ', text_.back().line, text_.back().column + 1}, what);
  }

  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_].c))) ++pos_;
  }
  bool Digit() const { return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_].c)); }
  bool At(char c) const { return pos_ < text_.size() && text_[pos_].c == c; }

  std::optional<int> Number() {
    Skip();
    if (!Digit()) return std::nullopt;
    long v = 0;
    while (Digit()) {
      v = v * 10 + (text_[pos_++].c - '0');
      // Checked after each digit, so v cannot overflow however long the number is.
      if (v > 100000) FailHere("a number too large");
    }
    return static_cast<int>(v);
  }
  int Number(const char* what, int low, int high) {
    const size_t at = pos_;
    std::optional<int> v = Number();
    if (!v || *v < low || *v > high) {
      // Going back to where the number should start makes the error point there and not behind it.
      pos_ = std::min(at, text_.size());
      FailHere(std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return *v;
  }

  // A length number and dots, or the default length when there is none.
  uint32_t Length() {
    Skip();
    const size_t at = pos_;
    uint32_t ticks = length_;
    if (std::optional<int> n = Number()) {
      // Zero is caught before the modulo could divide by it. A 3 gives 640 ticks; a 7 is refused.
      if (*n < 1 || kWhole % *n != 0) {
        pos_ = at;
        FailHere("a length that does not divide a whole note");
      }
      ticks = kWhole / *n;
    }
    // Each dot adds half of what the one before it added.
    for (uint32_t add = ticks; (Skip(), At('.'));) {
      // "4." is 480 + 240 = 720 and "4.." is 840, but "128." fails because 1920 / 128 = 15 cannot
      // be halved.
      if (add % 2) FailHere("more dots than the length can halve");
      add /= 2;
      ticks += add;
      ++pos_;
    }
    return ticks;
  }

  void Advance(uint32_t ticks) {
    // tick_ never exceeds kMaxTicks, so the unsigned subtraction cannot wrap.
    if (ticks > kMaxTicks - tick_) FailHere("the score plays too long");
    tick_ += ticks;
  }

  void Emit(const Event& e) {
    if (events_.size() >= kMaxEvents) FailHere("the score plays too long");
    events_.push_back(e);
  }

  void Command() {
    const Char at = text_[pos_++];
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(at.c)));
    static const int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // a to g
    if (c == '|') return;  // a bar line, for the reader
    if (c >= 'a' && c <= 'g') {
      // Octave 4 puts c at 12 x 5 + 0 = 60 and a at 69. Signs add up and may cross the octave:
      // "c-" there is 59.
      int note = 12 * (octave_ + 1) + kPitch[c - 'a'];
      for (; (Skip(), At('+') || At('#') || At('-')); ++pos_) note += At('-') ? -1 : 1;
      if (note < 0 || note > 127) Fail(at, "a note outside the MIDI range");
      const uint32_t ticks = Length();
      if (tie_) {
        if (note != tiedNote_) Fail(at, "a tie joins two notes of the same pitch");
        // The last event is still the tied note's off, since any command but a bar line is refused
        // while a tie is open. In "c4&c8" it moves from 480 to 720, and no new on is sent.
        events_.back().tick += ticks;  // the off of the tied note moves on
        tie_.reset();
      } else {
        Emit({tick_, Event::Kind::NoteOn, ch_, static_cast<uint32_t>(note), kVelocity});
        Emit({tick_ + ticks, Event::Kind::NoteOff, ch_, static_cast<uint32_t>(note), 0});
      }
      Advance(ticks);
      Skip();
      if (At('&')) {
        tie_ = text_[pos_++];
        tiedNote_ = note;
      }
      return;
    }
    if (tie_) Fail(at, "a tie joins two notes of the same pitch");
    switch (c) {
      case 'r': Advance(Length()); return;
      case 'l': {
        Skip();
        // Without this test a bare "l" would quietly set the default length to itself.
        if (!Digit()) FailHere("a length after \"l\"");
        length_ = Length();
        return;
      }
      case 'o': octave_ = Number("an octave", 0, 9); return;
      case '>':
        if (octave_ == 9) Fail(at, "an octave above 9");
        ++octave_;
        return;
      case '<':
        if (octave_ == 0) Fail(at, "an octave below 0");
        --octave_;
        return;
      case 't': {
        const int bpm = Number("a tempo", 20, 400);
        // The value is microseconds per quarter note: 120 gives 500000.
        tempo_.push_back({tick_, Event::Kind::Tempo, 0, static_cast<uint32_t>(60'000'000 / bpm), 0});
        return;
      }
      case '@': Emit({tick_, Event::Kind::Program, ch_, static_cast<uint32_t>(Number("an instrument", 0, 127)), 0}); return;
      case 'v': Emit({tick_, Event::Kind::Volume, ch_, static_cast<uint32_t>(Number("a volume", 0, 127)), 0}); return;
      case '[': Open(at); return;
      case '$':
        if (tick_ != 0) Fail(at, "the \"$\" of a song that plays again stands before any note or rest");
        playsAgain_ = true;
        return;
      case ']': Close(at); return;
      case ':': {
        if (loops_.empty()) Fail(at, "a \":\" outside a loop");
        Loop& loop = loops_.back();
        // True during the last pass, which ends here: "[c:d]2" plays c d c. With a count of 1 the
        // part after ":" is never played.
        if (loop.pass + 1 == loop.count) {
          pos_ = loop.after;
          loops_.pop_back();
        }
        return;
      }
      default: Fail(at, std::string("an unknown command \"") + at.c + "\"");
    }
  }

  void Open(const Char& at) {
    if (loops_.size() >= 8) Fail(at, "loops nested more than eight deep");
    Loop loop;
    loop.body = pos_;
    // Find the matching "]" and its count before the first pass.
    int depth = 0;
    size_t p = pos_;
    for (; p < text_.size(); ++p) {
      if (text_[p].c == '[') ++depth;
      // A "]" at depth 0 is the match; any other closes an inner loop and lowers the depth.
      if (text_[p].c == ']' && depth-- == 0) break;
    }
    if (p == text_.size()) Fail(at, "a \"[\" without its \"]\"");
    loop.close = p;
    const size_t saved = pos_;
    // The position is moved behind the "]" so that Number can read the count, then put back to
    // start the first pass. A missing count means 2.
    pos_ = p + 1;
    const size_t countAt = pos_;
    std::optional<int> n = Number();
    if (n && (*n < 1 || *n > 255)) {
      pos_ = countAt;
      Skip();
      FailHere("a loop count from 1 to 255");
    }
    loop.count = n.value_or(2);
    loop.after = pos_;
    pos_ = saved;
    loops_.push_back(loop);
  }

  void Close(const Char& at) {
    if (loops_.empty() || loops_.back().close != pos_ - 1) Fail(at, "a \"]\" without its \"[\"");
    Loop& loop = loops_.back();
    if (++loop.pass < loop.count) {
      // Octave and default length are not reset between passes, so "[c>]3" climbs an octave each
      // time. An inner loop is opened afresh on every outer pass.
      pos_ = loop.body;
    } else {
      pos_ = loop.after;
      loops_.pop_back();
    }
  }

  uint8_t ch_;
  const std::vector<Char>& text_;
  std::vector<Event>& tempo_;
  bool& playsAgain_;
  std::vector<Event> events_;
  std::vector<Loop> loops_;
  size_t pos_ = 0;
  uint32_t tick_ = 0;
  uint32_t length_ = kWhole / 4;
  int octave_ = 4;
  std::optional<Char> tie_;
  int tiedNote_ = 0;
};

}  // namespace

MmlError::MmlError(int l, int c, const std::string& what)
    : std::runtime_error("line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + what),
      line(l),
      column(c) {}

Song CompileMml(std::string_view score) {
  std::vector<Char> text[kChannels];
  bool used[kChannels] = {};
  int line = 1;
  // The <= lets a last line without a newline end the loop cleanly: start then becomes size + 1.
  // An empty last line is skipped below.
  for (size_t start = 0; start <= score.size(); ++line) {
    size_t end = score.find('\n', start);
    if (end == std::string_view::npos) end = score.size();
    std::string_view s = score.substr(start, end - start);
    start = end + 1;
    if (size_t semi = s.find(';'); semi != std::string_view::npos) s = s.substr(0, semi);
    size_t first = 0;
    while (first < s.size() && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
    if (first == s.size()) continue;
    const char letter = s[first];
    if (letter < 'A' || letter > 'P' || (first + 1 < s.size() && !std::isspace(static_cast<unsigned char>(s[first + 1]))))
      throw MmlError(line, static_cast<int>(first) + 1, "a line starts with its channel letter, A to P");
    const int ch = letter - 'A';
    used[ch] = true;
    // Lines of the same channel are joined in order, so loops and ties may run across them.
    for (size_t i = first + 1; i < s.size(); ++i) text[ch].push_back({s[i], line, static_cast<int>(i) + 1});
    text[ch].push_back({' ', line, static_cast<int>(s.size()) + 1});  // a line break parts numbers
  }
  Song song;
  std::vector<Event> tempo;
  std::vector<Track> channels;
  for (int ch = 0; ch < kChannels; ++ch)
    if (used[ch]) channels.push_back(Channel(static_cast<uint8_t>(ch), text[ch], tempo, song.playsAgain).Compile());
  // Channels append their tempo changes one after another, so the list is not yet in time order.
  // At equal ticks the later channel's change stays last.
  std::stable_sort(tempo.begin(), tempo.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
  Track first{std::move(tempo), 0};
  // The tempo track lasts as long as the longest channel, trailing rests included.
  for (const Track& t : channels) first.end = std::max(first.end, t.end);
  song.tracks.push_back(std::move(first));
  // Unused letters leave no track, so a track's index does not tell its channel.
  for (Track& t : channels) song.tracks.push_back(std::move(t));
  return song;
}

}  // namespace music
