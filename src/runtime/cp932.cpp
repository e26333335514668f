#include "runtime/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "runtime/shortage.h"

namespace con {

namespace {

// The bytes to skip past a character that cannot be converted: a whole UTF-8
// sequence, or one byte of CP932.
size_t BadLength(bool fromUtf8, const char* src, size_t left) {
  if (!fromUtf8) return 1;
  unsigned char c = static_cast<unsigned char>(*src);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  for (size_t i = 1; i < n; ++i)
    if (i >= left || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) return i;
  return n;
}

std::string Convert(const char* to, const char* from, std::string_view in, const char* missing) {
  const bool fromUtf8 = std::string_view(from) == "UTF-8";
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // The converter is a module that iconv loads at its first use: without a
    // descriptor or the room to map it, iconv says only that it has none.
    ThrowIfShort(errno);
    throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
  }
  std::string out;
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[256];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, dst - buf);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An unconvertible or broken character: mark it and skip it.
      out += missing;
      size_t n = BadLength(fromUtf8, src, left);
      src += n;
      left -= n;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

const std::string& Sjis(std::string_view utf8) {
  static std::mutex lock;
  static std::unordered_map<std::string, std::string> cache;
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.find(std::string(utf8));
  if (it != cache.end()) return it->second;
  return cache.emplace(std::string(utf8), Convert("CP932", "UTF-8", utf8, "?")).first->second;
}

std::string ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932, "?"); }

}  // namespace con
