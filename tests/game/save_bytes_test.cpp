#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "explore/strong_party.h"
#include "game/save_file.h"
#include "save_holding.h"

namespace {

using game::Game;
namespace MS = game::MemberStats;

// FNV-1a, 64 bits: a fingerprint of a file's bytes.
uint64_t SaveBytesFingerprint(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// The strong party, and the same with values of every form a file can hold:
// fractions near a half, values at and beyond what prints whole, below zero,
// negative zero, tiny and huge.
std::unique_ptr<Game> SaveBytesGame(int kind) {
  auto g = game::test::StrongParty();
  if (kind == 0) return g;
  const float odd[] = {0.5f,     2.5f,     -3.5f,   3.49999f,  -7.49999f, 12.45f,    100000.5f,
                       999758,   999759,   -1000041, 16777216, 16777218,  -9.1e8f,   2.1e9f,
                       -1e-30f,  -0.0f,    0.1f,     1234.56f,  -98765.4f, 65535.5f,  -2.1e9f};
  int n = 0;
  for (int s = 0; s < 20; ++s)
    for (int c = MS::KnownSpells; c <= MS::MagePointsMax + 7; ++c)
      g->MemberStats(s, c) = odd[n++ % (sizeof odd / sizeof odd[0])] + static_cast<float>(kind == 2 ? s : 0);
  for (int i = 0; i < 2000; ++i) g->ShopStock[i] = odd[(i * 7) % (sizeof odd / sizeof odd[0])];
  for (int i = 0; i < 2000; i += 3) g->DefeatedMonsters[i] = odd[i % (sizeof odd / sizeof odd[0])];
  g->PartyState[game::PartyState::LightSpell] = 999254.5f;
  return g;
}

// The files a save writes, byte for byte as the writer has always written
// them, for games of every form of value and keys at both ends of the range
// and between.
TEST(SaveBytes, FilesAreTheWritersOwnByteForByte) {
  struct Case {
    int kind;
    int key;
    uint64_t fingerprint;
  };
  const Case cases[] = {
      {0, 3000, 11571960493291012093ull}, {0, 5000, 2575314605257945493ull},
      {0, 9999, 15672493706890727346ull}, {1, 3000, 2498522267494607908ull},
      {1, 3199, 5555742889694234059ull},  {1, 7777, 8151117264646471763ull},
      {1, 9999, 2784464810529247469ull},  {2, 3001, 6806364233323379239ull},
      {2, 4325, 16113632006242169234ull}, {2, 9998, 14806835636270635624ull},
  };
  for (const Case& c : cases) {
    auto g = SaveBytesGame(c.kind);
    con::SetRndState(game::test::StateForKey(c.key));
    const std::string bytes = game::FileBytes(game::SaveScramble(*g, game::PackSaveValues(*g)));
    ASSERT_EQ(g->FileKey, c.key);
    EXPECT_EQ(SaveBytesFingerprint(bytes), c.fingerprint) << "kind " << c.kind << ", key " << c.key;
  }
}

// A save writes to the disk the bytes of its lines as printed one by one,
// for the strong party and for a game of fractions, values below zero and
// at the widest that still writes back.
TEST(SaveBytes, TheFileOnDiskIsTheLinesPrinted) {
  const auto dir = std::filesystem::temp_directory_path() / ("vorlanis_save_bytes_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / game::kSaveFileName).string();
  for (int kind = 0; kind < 2; ++kind) {
    for (int key : {3000, 6543, 9999}) {
      auto g = game::test::StrongParty();
      if (kind == 1) {
        const float values[] = {12.45f, -7.25f, 2.5f, -3.5f, 0.75f, -0.0f, 99758, -100041, 1234.56f, -98765.4f};
        int n = 0;
        for (int s = 0; s < 20; ++s)
          for (int c = MS::KnownSpells; c <= MS::MagePointsMax + 7; ++c) g->MemberStats(s, c) = values[n++ % 10];
        for (int i = 0; i < 2000; ++i) g->ShopStock[i] = values[(i * 3) % 5] * 100;
      }
      auto copy = std::make_unique<Game>(*g);
      con::SetRndState(game::test::StateForKey(key));
      const std::string expected = game::FileBytes(game::SaveScramble(*copy, game::PackSaveValues(*copy)));
      con::SetRndState(game::test::StateForKey(key));
      game::SaveGame(*g, path);
      std::ifstream in(path, std::ios::binary);
      const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(written, expected) << "kind " << kind << ", key " << key;
    }
  }
  std::filesystem::remove_all(dir);
}

// The remainders of the keys in integers are the platform's MOD: every key
// a save draws and every whole key a file can hold up to beyond them, both
// signs, sizes up to where the integer path ends, and keys with a fraction or
// beyond it, for every divisor of the offsets.
TEST(SaveBytes, KeyRemaindersAreThePlatformsMod) {
  std::vector<con::Ext> keys;
  for (int k = -20000; k <= 20000; ++k) keys.push_back(k);
  for (con::Ext big : {0x1p31L, 0x1p32L, 0x1p53L, 0x1p62L - 1, 0x1p62L, 0x1p63L, 1e30L})
    for (con::Ext k : {big, -big, big - 1, -big + 1}) keys.push_back(k);
  for (con::Ext k : {3000.5L, 3000.4L, -3000.5L, 9999.5L, 0.5L, -0.5L, 2.5L, 1e-30L, -0.0L}) keys.push_back(k);
  std::vector<int> divisors = {37, 127, 721};
  for (int d = 17; d <= 36; ++d) divisors.push_back(d);
  for (int d = 187; d <= 216; ++d) divisors.push_back(d);
  for (int d = 487; d <= 503; ++d) divisors.push_back(d);
  for (int d : divisors)
    for (con::Ext k : keys) ASSERT_EQ(game::KeyMod(k, d), con::Mod(k, d)) << k << " MOD " << d;
}

// A check sum's term in integers is the one the expression made: every whole
// value up to 2^17 of both signs, then a stride over the rest
// of the 32-bit range and its ends, halves (rounded to even) and fractions,
// for every factor and divisor the sums use; a value beyond 32 bits is an
// overflow either way.
TEST(SaveBytes, CheckSumTermsAreTheExpressionsArithmetic) {
  const auto asBefore = [](float v, int m, int d) {
    return static_cast<int32_t>(con::Mod(con::Ext(con::StoreLong(v)) * m, d));
  };
  std::vector<float> values;
  for (int v = -(1 << 17); v <= (1 << 17); ++v) values.push_back(static_cast<float>(v));
  for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65537)
    if (static_cast<float>(v) < 2147483648.0f) values.push_back(static_cast<float>(v));
  for (float v : {2147483520.0f, -2147483520.0f, -2147483648.0f, 16777216.0f, 16777218.0f, -16777218.0f, 0.5f,
                  1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 3.49999f, -7.49999f, 12.7f, 100000.5f, 1e-30f, -0.0f})
    values.push_back(v);
  const std::pair<int, int> uses[] = {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {2, 7}, {2, 13}};
  for (const auto& [m, d] : uses)
    for (float v : values) ASSERT_EQ(game::CheckSumTerm(v, m, d), asBefore(v, m, d)) << v << " x" << m << " MOD " << d;
  for (float v : {2147483648.0f, -2147483904.0f, 1e30f}) {
    EXPECT_THROW(game::CheckSumTerm(v, 3, 7), con::RuntimeError) << v;
    EXPECT_THROW(asBefore(v, 3, 7), con::RuntimeError) << v;
  }
}

}  // namespace
