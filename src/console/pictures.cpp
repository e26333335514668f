// The one picture object: a bitmap file read through the front end's reader
// and drawn stretched into the window in its own colours, each window pixel
// taking the picture pixel under its centre (no smoothing, so the drawn
// pixels stay crisp at any size).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "console/screen_internal.h"

namespace con {

namespace {

detail::Bitmap& Loaded() {
  static detail::Bitmap picture;
  return picture;
}

// The window's size bounds every picture: each is drawn stretched whole into
// a place inside the window, so a picture wider or higher than the window has
// pixels no place can show, and it is not shown at all. That bounds what a
// load can cost, whatever the file's header claims.
constexpr int64_t kMaxWidth = kWidth, kMaxHeight = kHeight;

// A run-length picture's pixel bytes, walked as a bitmap loader reads them,
// before anything is allocated for them: a run or a move past its row or past
// its last row is damage, and so is a picture whose codes do not end within
// what its size can take at most (two bytes a pixel, a move between any two,
// a row end a row and the picture's end), which bounds the read.
bool RunsFit(int fd, uint32_t offset, uintmax_t fileSize, int64_t width, int64_t height, bool fourBits) {
  const uintmax_t most = static_cast<uintmax_t>(4 * width * height + 2 * height + 2);
  const uintmax_t end = std::min<uintmax_t>(fileSize, offset + most);
  unsigned char buffer[4096];
  uintmax_t at = offset, filled = offset;  // the buffer holds [filled - n, filled)
  size_t n = 0;
  auto next = [&](unsigned& byte) {
    if (at >= end) return false;
    if (at >= filled) {
      const ssize_t got = ::pread(fd, buffer, static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, end - at)),
                                  static_cast<off_t>(at));
      if (got <= 0) return false;
      n = static_cast<size_t>(got);
      filled = at + n;
    }
    byte = buffer[n - (filled - at)];
    ++at;
    return true;
  };
  int64_t x = 0, y = 0;
  for (;;) {
    unsigned count, code;
    if (!next(count) || !next(code)) return false;
    if (count > 0) {  // a run of one index, or two in turn
      if (y >= height || x + count > width) return false;
      x += count;
      continue;
    }
    if (code == 0) {  // the row's end
      x = 0;
      ++y;
      if (y > height) return false;
    } else if (code == 1) {  // the picture's end
      return true;
    } else if (code == 2) {  // a move right and up
      unsigned dx, dy;
      if (!next(dx) || !next(dy)) return false;
      x += dx;
      y += dy;
      if (x > width || y > height) return false;
    } else {  // `code` indexes as they stand, padded to a whole word
      if (y >= height || x + code > width) return false;
      x += code;
      const unsigned bytes = fourBits ? (code + 1) / 2 : code;
      for (unsigned i = 0; i < bytes + bytes % 2; ++i)
        if (!next(count)) return false;
    }
  }
}

// The bitmap's header, read before anything is allocated for its pixels: a
// picture larger than the window, one whose rows need more bytes than its
// file holds after the pixel offset, or a run-length one whose runs do not
// fit it, is damage (it would make the loader allocate or work for pixels
// that are not there). Such a file is unreadable like any other broken
// bitmap, and so is one whose header cannot be read whole.
bool BitmapHeaderFits(std::FILE* file) {
  unsigned char h[34] = {};
  const int fd = ::fileno(file);
  struct stat st;
  if (::pread(fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h) || ::fstat(fd, &st) != 0) return false;
  auto u16 = [&](int at) { return static_cast<uint32_t>(h[at] | h[at + 1] << 8); };
  auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
  if (h[0] != 'B' || h[1] != 'M') return false;
  const uint32_t offset = u32(10), headerSize = u32(14);
  int64_t width, height, bits;
  uint32_t compression = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sizes
    width = u16(18);
    height = u16(20);
    bits = u16(24);
  } else {
    width = static_cast<int32_t>(u32(18));
    height = std::llabs(static_cast<int32_t>(u32(22)));  // negative: rows top first
    bits = u16(28);
    compression = u32(30);
  }
  if (width > kMaxWidth || height > kMaxHeight) return false;
  const uintmax_t size = static_cast<uintmax_t>(st.st_size);
  if (offset > size) return false;
  if (compression == 1 || compression == 2) {
    const bool fourBits = compression == 2;
    if (bits != (fourBits ? 4 : 8) || width <= 0 || height <= 0) return false;
    return RunsFit(fd, offset, size, width, height, fourBits);
  }
  // Embedded pictures may leave pixels out; the side limits bound them.
  const bool plain = compression == 0 || compression == 3 || compression == 6;
  if (!plain || width <= 0) return true;
  const int64_t rowBytes = (width * bits + 31) / 32 * 4;
  return static_cast<uintmax_t>(rowBytes * height) <= size - offset;
}

}  // namespace

// A load that cannot get its memory, in the reader or here, is a picture
// that cannot be read, never the game's end.
void LoadPicture(const std::string& file) {
  try {
    const std::string name = ToUtf8(file);
    if (name.empty()) throw RuntimeError(err::FileNotFound);
    // Opened once, as every file of the game is: nothing in the file's place
    // can make the game wait, and the reader reads what was checked.
    std::FILE* f = detail::OpenToRead(name);
    const auto read = detail::Makers().readBitmap;
    if (!read || !BitmapHeaderFits(f)) {
      std::fclose(f);
      throw RuntimeError(err::PathAccess);
    }
    detail::Bitmap next;
    read(f, next);
    Loaded() = std::move(next);
  } catch (const std::bad_alloc&) {
    throw RuntimeError(err::OutOfMemory);
  }
}

// Corners inclusive and in either order, like a box; nothing is drawn while
// no picture is loaded.
void DrawPicture(int x1, int y1, int x2, int y2) {
  const detail::Bitmap& pic = Loaded();
  if (pic.rgb.empty()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int64_t w = static_cast<int64_t>(x2) - x1 + 1, h = static_cast<int64_t>(y2) - y1 + 1;
  // Only the part inside the window is drawn.
  const int left = std::max(x1, 0), right = std::min(x2, kWidth - 1);
  const int top = std::max(y1, 0), bottom = std::min(y2, kHeight - 1);
  if (left > right || top > bottom) return;
  std::vector<int> column(static_cast<size_t>(right - left + 1));
  for (int x = left; x <= right; ++x)
    column[x - left] = static_cast<int>((2 * (x - static_cast<int64_t>(x1)) + 1) * pic.width / (2 * w));
  for (int y = top; y <= bottom; ++y) {
    const int64_t sy = (2 * (y - static_cast<int64_t>(y1)) + 1) * pic.height / (2 * h);
    const uint32_t* src = pic.rgb.data() + sy * pic.width;
    for (int x = left; x <= right; ++x) detail::PutBothRgb(x, y, src[column[x - left]]);
  }
  detail::Touch();
}

void FreePicture() { Loaded() = detail::Bitmap{}; }

}  // namespace con
