#pragma once
// A player's own WAVE, AIFF or MP3 piece, streamed from its file and decoded
// by the thread that renders the music, never inside the audio callback.
// A face of sound/ for one call: the fuzz tool switches the decoders' check
// through it (app/fuzz.cpp). The rest serves sound/ and the tests alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SRC_STATE_tag;

namespace con {
struct RuntimeError;
}  // namespace con

namespace con::detail {

// Why a piece's file did not open, from what the open threw and the errno it
// left (0 before it): "" where there is no file; the shortage, named as at
// the game's start ("too many open files"), where the system had no
// descriptor or memory left for it; else that it is no file to read.
std::string WhyNotOpened(const RuntimeError& e, int error);

// The decoding of one file: its sound as 16-bit frames at its own rate and
// channels, pass after pass. Each call reads a bounded number of bytes (a
// block of samples, or one MPEG frame with the junk before it, or a new
// start) whatever the file holds.
class SampledDecoder {
 public:
  static constexpr int kEnd = -1;  // the pass is over: Restart begins the next
  virtual ~SampledDecoder() = default;
  int Rate() const { return rate_; }
  int Channels() const { return channels_; }
  // Up to `most` frames into `out` (Channels() samples a frame): how many,
  // 0 when this step gave none (call again), or kEnd.
  virtual int Read(int16_t* out, int most) = 0;
  // Back to the file's first sound, as when it was opened; false when it
  // cannot (Error() says why).
  virtual bool Restart() = 0;
  const std::string& Error() const { return error_; }
  // Something about its later frames the player may want to know, or "".
  const std::string& Notice() const { return notice_; }
  // Whether its next pass would play what this one did (SampledFile::
  // AsOpened). Always, for a decoder of no file.
  virtual bool AsOpened() { return true; }
  // Bytes read from the file since it was opened, and the reads.
  virtual uint64_t BytesRead() const { return 0; }
  virtual uint64_t Reads() const { return 0; }

 protected:
  int rate_ = 0, channels_ = 0;
  std::string error_, notice_;
};

// Whether what a decoder reports of a piece is held to the game's check of
// its file and to the game's bounds on channels and rate: always, but in
// the fuzz tool's run that proves it finds the files this keeps out
// (vorlanis-fuzz --decoder-check off). No part of the game turns it off.
void HoldDecodersToTheCheck(bool held);
bool DecodersHeldToTheCheck();

class SampledPiece {
 public:
  // Opens the file (through the one opener: a folder or a FIFO in its place
  // is refused without waiting), checks it (music::CheckSampledMusic, which
  // reads its header and the chunks it needs) and readies its decoder for
  // `rate` frames a second of `channels` 16-bit channels. Null with `why` set
  // (a short reason for the player) when it is no piece to play, `why`
  // empty when the file is simply missing.
  static std::unique_ptr<SampledPiece> Open(const std::string& path, int rate, int channels, std::string& why);
  // Tests' seam: the same around a decoder already made (the tests give
  // their own), refused where the rate or channels it reports are past the
  // game's bounds (music::PlayableSound).
  static std::unique_ptr<SampledPiece> Make(std::unique_ptr<SampledDecoder> decoder, int rate, int channels,
                                            std::string& why);
  SampledPiece(const SampledPiece&) = delete;
  SampledPiece& operator=(const SampledPiece&) = delete;

  // Adds the next `frames` frames to `out` (interleaved), saturating at
  // 16-bit full scale. The piece starts again from its beginning each time
  // it ends, without a gap. What one call reads and decodes is bounded by
  // `frames`, whatever the file holds. A file found changed as it is read
  // (SampledFile) ends its pass there; one found changed, or whose size or
  // name is another than at the open as a pass ends, is opened anew by its
  // name, checked afresh, and plays from its start as it is now.
  void MixInto(int16_t* out, int frames);
  // The piece cannot go on (a pass gave no sound at all, its decoder could
  // not start it again, its frames gave nothing over many steps, its file
  // changed into one that cannot be played): it is silent from then on, and
  // Why() says why.
  bool Failed() const { return failed_; }
  const std::string& Why() const { return why_; }
  // Once, after its later frames were found to change their form (rate or
  // channels) or to hold junk: what to say about it; "" otherwise and ever
  // after.
  std::string TakeNotice();
  // Tests' seam: bytes read from the file so far, and the reads, which only
  // the tests read.
  uint64_t BytesRead() const { return decoder_->BytesRead(); }
  uint64_t Reads() const { return decoder_->Reads(); }

 private:
  struct ConverterEnd {
    void operator()(SRC_STATE_tag* converter) const;
  };

  SampledPiece() = default;
  SampledPiece& operator=(SampledPiece&&) = default;
  // Up to `most` of the file's frames into fileBlock_, the passes followed
  // from one to the next: 0 once the piece has failed, or once its file,
  // found changed, is taken up anew (the piece is then another, perhaps of
  // another rate, to be asked again).
  int Pull(int most);
  // The piece as its file is now, opened anew by its path, or failed.
  void TakeUpAnew();
  // fileBlock_'s first `frames` frames in the device's channels into mapped_.
  void MapChannels(int frames);
  void Fail(const std::string& why);

  std::unique_ptr<SampledDecoder> decoder_;
  std::string path_;             // of its file, "" for a decoder of no file
  int rate_ = 0, channels_ = 0;  // the device's
  std::unique_ptr<SRC_STATE_tag, ConverterEnd> converter_;  // null when the file has the device's rate
  double ratio_ = 1;
  std::vector<int16_t> fileBlock_, mapped_, mixed_;
  std::vector<float> in_, out_;
  int inAt_ = 0, inLeft_ = 0;  // frames of in_ not yet taken by the converter
  int64_t passFrames_ = 0;     // frames the pass under way has given
  int emptySteps_ = 0;         // decoder steps in a row that gave none
  int passesThisCall_ = 0;     // passes MixInto has started anew
  bool failed_ = false;
  std::string why_;
  bool noticed_ = false;
};

}  // namespace con::detail
