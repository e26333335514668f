#include "sound/sampled_piece.h"

#include <fcntl.h>
#include <samplerate.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "runtime/errors.h"
#include "runtime/shortage.h"
#include "console/files.h"
#include "sound/music_command.h"
#include "sound/sampled_decoders.h"
#include "music/music_files.h"

namespace con::detail {
namespace {

// Frames decoded at a time: a block of a file of eight channels is 64 KiB.
constexpr int kBlockFrames = 4096;
// Frames converted to the device's rate at a time.
constexpr int kConvertFrames = 1024;
// Steps of the decoder in a row that give no frame (a format said again, a
// frame trimmed away, a new pass) before the piece is taken for one that
// gives nothing: a pass has a handful of them at its start, a file whose
// frames all decode to nothing has one a frame.
constexpr int kMostEmptySteps = 64;
// Passes one call may start: a piece whose every pass is a few frames (one
// frame at 192,000 Hz is a fifth of one of the device's) would have its
// decoder start anew thousands of times a block. Any piece of music fills a
// call of the render thread's in one or two.
constexpr int kMostPassesACall = 8;

int16_t AddClamped(int a, int b) { return static_cast<int16_t>(std::clamp(a + b, -32768, 32767)); }

std::atomic<bool> decodersHeld{true};

}  // namespace

std::string WhyNotOpened(const RuntimeError& e, int error) {
  if (e.number == err::FileNotFound) return "";
  try {
    ThrowIfShort(error);
  } catch (const ShortOf& shortage) {
    return shortage.what();
  }
  return "not a file that can be read";
}

void HoldDecodersToTheCheck(bool held) { decodersHeld = held; }
bool DecodersHeldToTheCheck() { return decodersHeld; }

std::unique_ptr<SampledPiece> SampledPiece::Open(const std::string& path, int rate, int channels, std::string& why) {
  why.clear();
  int fd = -1;
  errno = 0;
  try {
    fd = OpenFd(path, O_RDONLY, false);
  } catch (const RuntimeError& e) {
    why = WhyNotOpened(e, errno);
    return nullptr;
  }
  auto file = std::make_unique<SampledFile>(fd);
  SampledFile& f = *file;
  const music::SampledMusic checked = music::CheckSampledMusic(
      [&f](uint64_t at, size_t n) {
        std::string b(n, '\0');
        const int64_t got = f.ReadAt(at, b.data(), n);
        b.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return b;
      },
      f.Size());
  if (checked.kind == music::SampledKind::None) {
    why = checked.why;
    return nullptr;
  }
  // Of the kind its name says, as the scene's set names it.
  const bool mp3 = checked.kind == music::SampledKind::Mp3;
  if (NamedAs(path, "WAV") && mp3) {
    why = "not a WAVE or AIFF file";
    return nullptr;
  }
  if (NamedAs(path, "MP3") && !mp3) {
    why = "not an MP3 file";
    return nullptr;
  }
  // Its bytes before its sound say what it is and how its sound lies.
  f.Hold(path, checked);
  std::unique_ptr<SampledDecoder> decoder =
      mp3 ? OpenMpegDecoder(std::move(file), checked, why) : OpenSndfileDecoder(std::move(file), checked, why);
  if (!decoder) return nullptr;
  std::unique_ptr<SampledPiece> piece = Make(std::move(decoder), rate, channels, why);
  if (piece) piece->path_ = path;
  return piece;
}

std::unique_ptr<SampledPiece> SampledPiece::Make(std::unique_ptr<SampledDecoder> decoder, int rate, int channels,
                                                 std::string& why) {
  why.clear();
  const int fileChannels = decoder->Channels();
  const double ratio = decoder->Rate() > 0 ? static_cast<double>(rate) / decoder->Rate() : 0;
  const bool held = !DecodersHeldToTheCheck() || music::PlayableSound(fileChannels, decoder->Rate());
  if (channels < 1 || fileChannels < 1 || !src_is_valid_ratio(ratio) || !held) {
    why = "a rate or channels that cannot be played";
    return nullptr;
  }
  std::unique_ptr<SampledPiece> piece(new SampledPiece());
  piece->decoder_ = std::move(decoder);
  piece->rate_ = rate;
  piece->channels_ = channels;
  piece->fileBlock_.resize(static_cast<size_t>(kBlockFrames) * fileChannels);
  piece->mapped_.resize(static_cast<size_t>(kBlockFrames) * channels);
  if (piece->decoder_->Rate() != rate) {
    int error = 0;
    piece->converter_.reset(src_new(SRC_SINC_MEDIUM_QUALITY, channels, &error));
    if (!piece->converter_) {
      why = "libsamplerate cannot convert its rate";
      return nullptr;
    }
    piece->ratio_ = ratio;
    piece->in_.resize(piece->mapped_.size());
    piece->out_.resize(static_cast<size_t>(kConvertFrames) * channels);
    piece->mixed_.resize(piece->out_.size());
  }
  return piece;
}

void SampledPiece::ConverterEnd::operator()(SRC_STATE_tag* converter) const { src_delete(converter); }

std::string SampledPiece::TakeNotice() {
  if (noticed_ || decoder_->Notice().empty()) return "";
  noticed_ = true;
  return decoder_->Notice();
}

void SampledPiece::Fail(const std::string& why) {
  failed_ = true;
  why_ = why;
}

int SampledPiece::Pull(int most) {
  while (!failed_) {
    if (emptySteps_ == kMostEmptySteps) {
      Fail("frames that give no sound");
      break;
    }
    const int got = decoder_->Read(fileBlock_.data(), most);
    if (got > 0) {
      passFrames_ += got;
      emptySteps_ = 0;
      return got;
    }
    ++emptySteps_;
    if (got != SampledDecoder::kEnd) continue;
    const bool changed = !decoder_->AsOpened();
    if (passFrames_ == 0 && !changed) {
      Fail("no sound in it");
    } else if (++passesThisCall_ > kMostPassesACall) {
      Fail("a pass too short to be played again and again");
    } else if (changed) {
      TakeUpAnew();
      break;
    } else {
      passFrames_ = 0;
      if (!decoder_->Restart()) Fail(decoder_->Error());
    }
  }
  return 0;
}

void SampledPiece::TakeUpAnew() {
  std::string why;
  std::unique_ptr<SampledPiece> now = Open(path_, rate_, channels_, why);
  if (!now) {
    Fail(why.empty() ? "no such file" : why);
    return;
  }
  const int passes = passesThisCall_;
  *this = std::move(*now);
  passesThisCall_ = passes;
}

void SampledPiece::MapChannels(int frames) {
  const int from = decoder_->Channels(), to = channels_;
  const int16_t* in = fileBlock_.data();
  int16_t* out = mapped_.data();
  for (int f = 0; f < frames; ++f, in += from, out += to) {
    if (from == to) {
      std::copy_n(in, to, out);
    } else if (from == 1) {
      // One channel sounds in every channel of the device, as SDL does it.
      std::fill_n(out, to, in[0]);
    } else if (to == 1) {
      int sum = 0;
      for (int c = 0; c < from; ++c) sum += in[c];
      out[0] = static_cast<int16_t>(sum / from);
    } else {
      // The device's channels take the file's first ones (the front
      // left and right first, in both formats' order); any it has beyond
      // the file's are silent.
      for (int c = 0; c < to; ++c) out[c] = c < from ? in[c] : 0;
    }
  }
}

void SampledPiece::MixInto(int16_t* out, int frames) {
  passesThisCall_ = 0;
  int done = 0;
  while (done < frames && !failed_) {
    if (inLeft_ == 0) {
      const int got = Pull(converter_ ? kBlockFrames : std::min(kBlockFrames, frames - done));
      // Failed, or another piece now, perhaps of another rate: asked again.
      if (got == 0) continue;
      MapChannels(got);
      if (!converter_) {
        int16_t* to = out + static_cast<size_t>(done) * channels_;
        for (size_t i = 0; i < static_cast<size_t>(got) * channels_; ++i) to[i] = AddClamped(to[i], mapped_[i]);
        done += got;
        continue;
      }
      src_short_to_float_array(mapped_.data(), in_.data(), got * channels_);
      inAt_ = 0;
      inLeft_ = got;
    }
    SRC_DATA d{};
    d.data_in = in_.data() + static_cast<size_t>(inAt_) * channels_;
    d.input_frames = inLeft_;
    d.data_out = out_.data();
    d.output_frames = std::min(kConvertFrames, frames - done);
    d.end_of_input = 0;  // the piece goes on into its next pass
    d.src_ratio = ratio_;
    if (src_process(converter_.get(), &d) != 0) {
      Fail("libsamplerate cannot convert its rate");
      break;
    }
    inAt_ += static_cast<int>(d.input_frames_used);
    inLeft_ -= static_cast<int>(d.input_frames_used);
    const int made = static_cast<int>(d.output_frames_gen);
    if (made == 0 && d.input_frames_used == 0) break;
    src_float_to_short_array(out_.data(), mixed_.data(), made * channels_);
    int16_t* to = out + static_cast<size_t>(done) * channels_;
    for (size_t i = 0; i < static_cast<size_t>(made) * channels_; ++i) to[i] = AddClamped(to[i], mixed_[i]);
    done += made;
  }
}

}  // namespace con::detail
