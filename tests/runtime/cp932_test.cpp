#include "runtime/cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, SourceTextBecomesShiftJisBytes) {
  struct Case { const char* utf8; std::string bytes; };
  const Case cases[] = {
      {"VOR95-U.DAT", "VOR95-U.DAT"},
      {"ＤＡＴＡ", "\x82\x63\x82\x60\x82\x73\x82\x60"},
      {"が", "\x82\xaa"},
      {"　", "\x81\x40"},                 // the ideographic space
      {"デ―タ", "\x83\x66\x81\x5c\x83\x5e"},  // the dash whose second byte is "\"
      {"E:\\RPGBGM\\", "E:\\RPGBGM\\"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(con::Sjis(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(con::ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
  // The same literal gives the same cached string.
  EXPECT_EQ(&con::Sjis("どこへ行きますか ?"), &con::Sjis("どこへ行きますか ?"));
}

TEST(Cp932, BrokenBytesShowAsQuestionMarks) {
  EXPECT_EQ(con::ToUtf8("A\x82"), "A?");      // a lead byte with nothing after it
  EXPECT_EQ(con::Sjis("\xf0\x9f\x98\x80"), "?");  // a character CP932 lacks
  // From UTF-8, one mark a whole sequence that cannot be converted, as long
  // as its lead byte says and its bytes go on; a byte that does not go on
  // one starts afresh.
  struct Case { std::string utf8, bytes; };
  const Case cases[] = {
      {"\xc3\xa9!", "?!"},                       // two bytes
      {"\xe0\xa0\x80", "?"},                     // three, from the first lead byte of three
      {"\xc0\x80", "?"},                         // two, from the first lead byte of two
      {"\xc3\xa9\x80", "??"},                    // a continuation byte too many
      {"\xe0\xa0\x80\x80", "??"},
      {"\xf0\x9f\x98\x80\x80", "??"},
      {"\x80\x80", "??"},                         // continuation bytes alone
      {"\xe0" "AB", "?AB"},                       // a sequence cut short
  };
  for (const Case& c : cases) EXPECT_EQ(con::Sjis(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
  // A sequence cut by the end of the text: nothing past the end is read.
  EXPECT_EQ(con::Sjis(std::string_view("\xe0\xa0\x80", 2)), "?");
}

TEST(Cp932, LeadBytes) {
  struct Case { unsigned char b; bool lead; };
  const Case cases[] = {{0x41, false}, {0x80, false}, {0x81, true}, {0x9f, true}, {0xa0, false},
                        {0xb1, false}, {0xdf, false}, {0xe0, true}, {0xfc, true}, {0xfd, false}};
  for (const auto& c : cases) EXPECT_EQ(con::IsLeadByte(c.b), c.lead) << int(c.b);
}
