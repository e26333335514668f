#include "sound/sampled_decoders.h"

#include <mpg123.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace con::detail {

namespace {

// A sample of a floating-point file, full scale at -1 and 1, as a 16-bit
// one: one past full scale is clipped, as the piece's 16-bit copy would
// have it, never wrapped, and one that is no number is silence.
int16_t Sixteen(float x) {
  const float v = std::nearbyint(x * 32768.0f);
  return std::isnan(v) ? 0 : static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

// A new position from a seek's offset and origin, or -1 before the start.
int64_t SeekTo(int64_t offset, int whence, uint64_t at, uint64_t size) {
  const int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(at) : static_cast<int64_t>(size);
  return from + offset < 0 ? -1 : from + offset;
}

// The name a chunk hidden from libsndfile is shown under: RIFF's and AIFF's
// name for a chunk to pass over, which libsndfile passes over unread
// whatever its length.
constexpr char kHiddenName[4] = {'J', 'U', 'N', 'K'};

// WAVE and AIFF through libsndfile, which never prints, shown the file
// without the chunks the check hid from it.
class SndfileDecoder final : public SampledDecoder {
 public:
  SndfileDecoder(std::unique_ptr<SampledFile> file, std::vector<uint64_t> hidden)
      : file_(std::move(file)), hidden_(std::move(hidden)) {}
  ~SndfileDecoder() override {
    if (snd_) sf_close(snd_);
  }

  bool Open() {
    snd_ = sf_open_virtual(&kIo, SFM_READ, &info_, this);
    if (!snd_) return false;
    rate_ = info_.samplerate;
    channels_ = info_.channels;
    const music::SampleEncoding encoding = Encoding(info_.format);
    floats_ = encoding == music::SampleEncoding::Float32 || encoding == music::SampleEncoding::Float64;
    return true;
  }

  // libsndfile's reading of the file is the check's: the same format, the
  // samples from the same byte and as many. The open ends where the samples
  // start: it goes there last, and where they lie in blocks, reads the
  // first block from there.
  bool ReadsAsChecked(const music::SampledMusic& checked) const {
    return info_.channels == checked.channels && std::fabs(info_.samplerate - checked.rate) < 1 &&
           Encoding(info_.format) == checked.encoding && lastFrom_ == checked.dataAt &&
           info_.frames >= 0 && static_cast<uint64_t>(info_.frames) == checked.frames;
  }

  int Read(int16_t* out, int most) override {
    sf_count_t got = 0;
    if (!floats_) {
      got = sf_readf_short(snd_, out, most);
    } else {
      // Floats are read as they are and brought to 16 bits here: libsndfile
      // would round each to a whole number first, and its own scaling looks
      // through the whole file for its loudest sample.
      const size_t samples = static_cast<size_t>(most) * channels_;
      if (floatBlock_.size() < samples) floatBlock_.resize(samples);
      got = sf_readf_float(snd_, floatBlock_.data(), most);
      if (got > 0)
        std::transform(floatBlock_.begin(), floatBlock_.begin() + static_cast<ptrdiff_t>(got) * channels_, out, Sixteen);
    }
    // Its end, samples it cannot read, or a file found changed as it was
    // read, of which nothing decoded is given (libsndfile decodes a block
    // it read short as if it were whole): each ends the pass, and a pass
    // that gives nothing the piece.
    return got > 0 && !file_->Changed() ? static_cast<int>(got) : kEnd;
  }

  // libsndfile cannot seek in GSM 6.10: the file is opened anew, and must
  // read as it did the first time.
  bool Restart() override {
    file_->ReadAnew();
    if (sf_seek(snd_, 0, SEEK_SET) == 0 || Reopened()) return true;
    error_ = "libsndfile cannot go back to its beginning";
    return false;
  }

  bool AsOpened() override { return file_->AsOpened(); }
  uint64_t BytesRead() const override { return file_->BytesRead(); }
  uint64_t Reads() const override { return file_->Reads(); }

 private:
  bool Reopened() {
    sf_close(snd_);
    at_ = 0;
    SF_INFO again{};
    snd_ = sf_open_virtual(&kIo, SFM_READ, &again, this);
    return snd_ && again.channels == info_.channels && again.samplerate == info_.samplerate &&
           again.format == info_.format && again.frames == info_.frames;
  }

  static SndfileDecoder& Of(void* self) { return *static_cast<SndfileDecoder*>(self); }
  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).file_->Size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    SndfileDecoder& d = Of(self);
    const int64_t to = SeekTo(offset, whence, d.at_, d.file_->Size());
    if (to < 0) return -1;
    d.at_ = d.lastFrom_ = static_cast<uint64_t>(to);
    return to;
  }
  static sf_count_t ReadBytes(void* to, sf_count_t n, void* self) {
    SndfileDecoder& d = Of(self);
    d.lastFrom_ = d.at_;
    const int64_t got = d.file_->ReadAt(d.at_, to, static_cast<uint64_t>(n));
    if (got <= 0) return 0;
    for (const uint64_t name : d.hidden_)
      for (uint64_t i = 0; i < sizeof kHiddenName; ++i)
        if (name + i >= d.at_ && name + i < d.at_ + static_cast<uint64_t>(got))
          static_cast<char*>(to)[name + i - d.at_] = kHiddenName[i];
    d.at_ += static_cast<uint64_t>(got);
    return got;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* self) { return static_cast<sf_count_t>(Of(self).at_); }

  static music::SampleEncoding Encoding(int format) {
    using E = music::SampleEncoding;
    switch (format & SF_FORMAT_SUBMASK) {
      case SF_FORMAT_PCM_U8: return E::Unsigned8;
      case SF_FORMAT_PCM_S8: return E::Signed8;
      case SF_FORMAT_PCM_16: return E::Pcm16;
      case SF_FORMAT_PCM_24: return E::Pcm24;
      case SF_FORMAT_PCM_32: return E::Pcm32;
      case SF_FORMAT_FLOAT: return E::Float32;
      case SF_FORMAT_DOUBLE: return E::Float64;
      case SF_FORMAT_ALAW: return E::ALaw;
      case SF_FORMAT_ULAW: return E::MuLaw;
      case SF_FORMAT_IMA_ADPCM: return E::ImaAdpcm;
      case SF_FORMAT_MS_ADPCM: return E::MsAdpcm;
      case SF_FORMAT_GSM610: return E::Gsm610;
      default: return E::None;
    }
  }

  static inline SF_VIRTUAL_IO kIo = {&Length, &Seek, &ReadBytes, &Write, &Tell};

  std::unique_ptr<SampledFile> file_;
  std::vector<uint64_t> hidden_;  // where the names of the chunks hidden from it lie
  uint64_t at_ = 0;
  uint64_t lastFrom_ = 0;  // where its last read or seek began
  SF_INFO info_{};
  SNDFILE* snd_ = nullptr;
  bool floats_ = false;            // its samples are floating-point
  std::vector<float> floatBlock_;  // of them, read last
};

// Junk between two frames: libmpg123 passes over fewer bytes than this and
// gives up at this many, a frame's worth and more, so that a damaged frame
// or a stray tag costs only itself, while a file of junk stops within a
// block's read.
constexpr long kMostJunkBetweenFrames = 1024;

// MP3 (and any MPEG audio) through libmpg123, quiet: it would otherwise
// write to the standard error, which may block.
class MpegDecoder final : public SampledDecoder {
 public:
  explicit MpegDecoder(std::unique_ptr<SampledFile> file) : file_(std::move(file)) {}
  ~MpegDecoder() override {
    if (mh_) mpg123_delete(mh_);
  }

  bool Open() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    int err = MPG123_OK;
    mh_ = mpg123_new(nullptr, &err);
    if (!mh_) return false;
    // Tags are passed over by seeking, never read: an ID3v2 tag may be as
    // long as the file. The format table holds every rate at the file's own
    // channels and rate, so libmpg123 never converts them itself.
    mpg123_param(mh_, MPG123_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_SKIP_ID3V2, 0);
    mpg123_param(mh_, MPG123_RESYNC_LIMIT, kMostJunkBetweenFrames, 0);
    mpg123_format_none(mh_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(mh_, &ReadBytes, &Seek, nullptr) != MPG123_OK) return false;
    return Start(rate_, channels_);
  }

  int Read(int16_t* out, int most) override {
    if (pendingFrames_ == 0) {
      off_t number = 0;
      unsigned char* audio = nullptr;
      size_t bytes = 0;
      const int r = mpg123_decode_frame(mh_, &number, &audio, &bytes);
      // A file found changed as it was read: nothing of the frame is given.
      if (file_->Changed()) return kEnd;
      if (r == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(mh_, &rate, &channels, &encoding);
        if (rate == rate_ && channels == channels_ && encoding == MPG123_ENC_SIGNED_16) return 0;
        // Another stream stitched on, of another form: the pass ends with
        // the form it started in.
        notice_ = "its later frames change their rate or channels, and only its first part plays";
        return kEnd;
      }
      if (r == MPG123_DONE) return kEnd;
      if (r != MPG123_OK) {
        // Past junk it gave up on (or a decoder's error): the pass ends
        // there, and one that gave nothing ends the piece.
        notice_ = "its later bytes are no sound that can be decoded, and only its first part plays";
        return kEnd;
      }
      NoteJunk();
      pending_ = audio;
      pendingFrames_ = static_cast<int>(bytes / (2 * static_cast<size_t>(channels_)));
      if (pendingFrames_ == 0) return 0;
    }
    const int n = std::min(most, pendingFrames_);
    const size_t bytes = static_cast<size_t>(n) * channels_ * 2;
    std::memcpy(out, pending_, bytes);
    pending_ += bytes;
    pendingFrames_ -= n;
    return n;
  }

  // The form libmpg123 starts in is the first frame's the check found.
  bool ReadsAsChecked(const music::SampledMusic& checked) const {
    return channels_ == checked.channels && rate_ == checked.rate;
  }

  bool Restart() override {
    mpg123_close(mh_);
    int rate = 0, channels = 0;
    if (Start(rate, channels) && rate == rate_ && channels == channels_) return true;
    error_ = "libmpg123 cannot start it again";
    return false;
  }

  bool AsOpened() override { return file_->AsOpened(); }
  uint64_t BytesRead() const override { return file_->BytesRead(); }
  uint64_t Reads() const override { return file_->Reads(); }

 private:
  // Opens the stream from the file's start, as the first pass did: its
  // rate and channels, or false.
  bool Start(int& rate, int& channels) {
    at_ = 0;
    file_->ReadAnew();
    pendingFrames_ = 0;
    nextFrameAt_ = -1;
    if (mpg123_open_handle(mh_, this) != MPG123_OK) return false;
    long r = 0;
    int c = 0, encoding = 0;
    if (mpg123_getformat(mh_, &r, &c, &encoding) != MPG123_OK || encoding != MPG123_ENC_SIGNED_16) return false;
    rate = static_cast<int>(r);
    channels = c;
    return true;
  }

  // A frame that does not start where the one before it ended came after
  // bytes that libmpg123 passed over.
  void NoteJunk() {
    const off_t at = mpg123_framepos(mh_);
    if (nextFrameAt_ >= 0 && at != nextFrameAt_) notice_ = "junk between its frames is passed over";
    mpg123_frameinfo2 frame{};
    nextFrameAt_ = mpg123_info2(mh_, &frame) == MPG123_OK && frame.framesize > 0 ? at + frame.framesize : -1;
  }

  static MpegDecoder& Of(void* self) { return *static_cast<MpegDecoder*>(self); }
  static mpg123_ssize_t ReadBytes(void* self, void* to, size_t n) {
    MpegDecoder& d = Of(self);
    const int64_t got = d.file_->ReadAt(d.at_, to, n);
    if (got > 0) d.at_ += static_cast<uint64_t>(got);
    return static_cast<mpg123_ssize_t>(got);
  }
  static off_t Seek(void* self, off_t offset, int whence) {
    MpegDecoder& d = Of(self);
    const int64_t to = SeekTo(offset, whence, d.at_, d.file_->Size());
    if (to < 0) return -1;
    d.at_ = static_cast<uint64_t>(to);
    return to;
  }

  std::unique_ptr<SampledFile> file_;
  uint64_t at_ = 0;
  mpg123_handle* mh_ = nullptr;
  const unsigned char* pending_ = nullptr;  // of the frame decoded last, not yet given
  int pendingFrames_ = 0;
  off_t nextFrameAt_ = -1;  // where the frame after the last one decoded starts
};

// The decoder opened, and (while decoders are held to the check) its first
// reading held to what the check found; null with `why` set otherwise.
template <class Decoder>
std::unique_ptr<SampledDecoder> Opened(std::unique_ptr<Decoder> decoder, const music::SampledMusic& checked,
                                       const char* cannot, const char* twoWays, std::string& why) {
  if (!decoder->Open()) {
    why = cannot;
    return nullptr;
  }
  if (DecodersHeldToTheCheck() && !decoder->ReadsAsChecked(checked)) {
    why = twoWays;
    return nullptr;
  }
  return decoder;
}

}  // namespace

std::unique_ptr<SampledDecoder> OpenSndfileDecoder(std::unique_ptr<SampledFile> file,
                                                   const music::SampledMusic& checked, std::string& why) {
  return Opened(std::make_unique<SndfileDecoder>(std::move(file), checked.hidden), checked,
                "not a WAVE or AIFF file libsndfile can read", "a file whose chunks can be read as two different sounds",
                why);
}

std::unique_ptr<SampledDecoder> OpenMpegDecoder(std::unique_ptr<SampledFile> file, const music::SampledMusic& checked,
                                                std::string& why) {
  return Opened(std::make_unique<MpegDecoder>(std::move(file)), checked, "not an MP3 file libmpg123 can decode",
                "a file whose first frames can be read as two different sounds", why);
}

}  // namespace con::detail
