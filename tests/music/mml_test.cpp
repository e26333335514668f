// The score compiler: what each command of a score gives as MIDI events,
// and where a bad score is reported.
#include <gtest/gtest.h>

#include <string>

#include "music/mml.h"
#include "music/song.h"

namespace music {
namespace {

struct Fragment {
  const char* score;
  const char* events;  // Dump of the song
};

TEST(Mml, FragmentsGiveTheirEvents) {
  const Fragment cases[] = {
      // Lengths: the default quarter, a number, a new default with "l".
      {"A c d8 l16 e", "0 840 end\n"
                       "1 0 on 1 60 100\n1 480 off 1 60\n1 480 on 1 62 100\n1 720 off 1 62\n"
                       "1 720 on 1 64 100\n1 840 off 1 64\n1 840 end\n"},
      // Dots add half, then a quarter; a dotted default length.
      {"A c4. d8.. l2. e", "0 2580 end\n"
                           "1 0 on 1 60 100\n1 720 off 1 60\n1 720 on 1 62 100\n1 1140 off 1 62\n"
                           "1 1140 on 1 64 100\n1 2580 off 1 64\n1 2580 end\n"},
      // A tie makes one long note, across a bar line too.
      {"A c4& | c8 d", "0 1200 end\n"
                        "1 0 on 1 60 100\n1 720 off 1 60\n1 720 on 1 62 100\n1 1200 off 1 62\n1 1200 end\n"},
      // Octaves, the octave steps, sharps and flats, and both ends of the range.
      {"A l16 o3 c > c+ < < d- o9 g o0 c# b- e+", "0 840 end\n"
       "1 0 on 1 48 100\n1 120 off 1 48\n1 120 on 1 61 100\n1 240 off 1 61\n"
       "1 240 on 1 37 100\n1 360 off 1 37\n1 360 on 1 127 100\n1 480 off 1 127\n"
       "1 480 on 1 13 100\n1 600 off 1 13\n1 600 on 1 22 100\n1 720 off 1 22\n1 720 on 1 17 100\n1 840 off 1 17\n1 840 end\n"},
      // Rests move time on and play nothing.
      {"A r8 c16 r2.", "0 1800 end\n1 240 on 1 60 100\n1 360 off 1 60\n1 1800 end\n"},
      // The mark of a song that plays again, on any channel before its first note.
      {"A c\nB $ t90 d", "0 0 plays again\n0 0 tempo 666666\n0 480 end\n"
       "1 0 on 1 60 100\n1 480 off 1 60\n1 480 end\n2 0 on 2 62 100\n2 480 off 2 62\n2 480 end\n"},
      // A loop, its ":" leaving on the last time round, a loop inside a loop.
      {"A l8 [c : d]3 [[e]2 f]", "0 2640 end\n"
       "1 0 on 1 60 100\n1 240 off 1 60\n1 240 on 1 62 100\n1 480 off 1 62\n"
       "1 480 on 1 60 100\n1 720 off 1 60\n1 720 on 1 62 100\n1 960 off 1 62\n"
       "1 960 on 1 60 100\n1 1200 off 1 60\n"
       "1 1200 on 1 64 100\n1 1440 off 1 64\n1 1440 on 1 64 100\n1 1680 off 1 64\n1 1680 on 1 65 100\n1 1920 off 1 65\n"
       "1 1920 on 1 64 100\n1 2160 off 1 64\n1 2160 on 1 64 100\n1 2400 off 1 64\n1 2400 on 1 65 100\n1 2640 off 1 65\n"
       "1 2640 end\n"},
      // Instrument and volume where they are written: after the note that
      // ends there, before the one that starts.
      {"A @48 v90 c @0 v127 c", "0 960 end\n"
       "1 0 program 1 48\n1 0 volume 1 90\n1 0 on 1 60 100\n"
       "1 480 off 1 60\n1 480 program 1 0\n1 480 volume 1 127\n1 480 on 1 60 100\n1 960 off 1 60\n1 960 end\n"},
      // Tempo from any channel goes to the tempo track, in time order.
      {"A t90 c1 t60 c\nB r2 t150", "0 0 tempo 666666\n0 960 tempo 400000\n0 1920 tempo 1000000\n0 2400 end\n"
       "1 0 on 1 60 100\n1 1920 off 1 60\n1 1920 on 1 60 100\n1 2400 off 1 60\n1 2400 end\n2 960 end\n"},
      // Tracks in channel order; lines of a channel follow on; comments and
      // blank lines are nothing; J is channel 10.
      {"J o2 c ; a kick\n\nB d\n  ; a note to the reader\nA e\nB f", "0 960 end\n"
       "1 0 on 1 64 100\n1 480 off 1 64\n1 480 end\n"
       "2 0 on 2 62 100\n2 480 off 2 62\n2 480 on 2 65 100\n2 960 off 2 65\n2 960 end\n"
       "3 0 on 10 36 100\n3 480 off 10 36\n3 480 end\n"},
      // The last channel, P, and a line of its letter alone at the very end.
      {"P c\nP", "0 480 end\n1 0 on 16 60 100\n1 480 off 16 60\n1 480 end\n"},
      // Two tempos at one tick stay in channel order (the later one rules);
      // blank lines that hold blanks end the score.
      {"A t90 c\nB t150 d\n \n\n", "0 0 tempo 666666\n0 0 tempo 400000\n0 480 end\n"
       "1 0 on 1 60 100\n1 480 off 1 60\n1 480 end\n2 0 on 2 62 100\n2 480 off 2 62\n2 480 end\n"},
      // The lowest note, and a loop played once.
      {"A o0 c------------ [d]1", "0 960 end\n"
       "1 0 on 1 0 100\n1 480 off 1 0\n1 480 on 1 14 100\n1 960 off 1 14\n1 960 end\n"},
      // The longest score: a hundred million ticks.
      {"A [[r1]255]204 [r1]63 r3", "0 100000000 end\n1 100000000 end\n"},
  };
  for (const Fragment& f : cases) {
    SCOPED_TRACE(f.score);
    EXPECT_EQ(Dump(CompileMml(f.score)), f.events);
  }
}

TEST(Mml, ABadScoreNamesItsLineColumnAndFault) {
  struct Bad {
    const char* score;
    int line, column;
    const char* what;
  };
  const Bad cases[] = {
      {"A c x", 1, 5, "an unknown command \"x\""},
      {"A c\n\nA [c d", 3, 3, "a \"[\" without its \"]\""},
      {"A [c x", 1, 3, "a \"[\" without its \"]\""},  // told at once, before what follows
      {"A c ]", 1, 5, "a \"]\" without its \"[\""},
      {"A c : d", 1, 5, "a \":\" outside a loop"},
      {"A c\nA l7 c", 2, 4, "a length that does not divide a whole note"},
      {"A c64...", 1, 7, "more dots than the length can halve"},
      {"A o10", 1, 4, "an octave from 0 to 9"},
      {"A o9 b", 1, 6, "a note outside the MIDI range"},
      {"A o0 <", 1, 6, "an octave below 0"},
      {"A c&d", 1, 5, "a tie joins two notes of the same pitch"},
      {"A c& r", 1, 6, "a tie joins two notes of the same pitch"},
      {"A c&", 1, 4, "a \"&\" with no note after it"},
      {"A @128", 1, 4, "an instrument from 0 to 127"},
      {"A v", 1, 4, "a volume from 0 to 127"},
      {"A t10", 1, 4, "a tempo from 20 to 400"},
      {"A [c]0", 1, 6, "a loop count from 1 to 255"},
      {"A c $", 1, 5, "the \"$\" of a song that plays again stands before any note or rest"},
      {"A r4 $", 1, 6, "the \"$\" of a song that plays again stands before any note or rest"},
      {"Q c", 1, 1, "a line starts with its channel letter, A to P"},
      {"  c d", 1, 3, "a line starts with its channel letter, A to P"},
      {"AB c", 1, 1, "a line starts with its channel letter, A to P"},
      // Each limit one past its edge, and the edge itself where the score
      // goes on to a fault of its own.
      {"AB", 1, 1, "a line starts with its channel letter, A to P"},
      {"A l", 1, 5, "a length after \"l\""},
      {"A c0", 1, 4, "a length that does not divide a whole note"},
      {"A l100000", 1, 4, "a length that does not divide a whole note"},
      {"A l100001", 1, 10, "a number too large"},
      {"A o0 c-------------", 1, 6, "a note outside the MIDI range"},
      {"A o9 g+", 1, 6, "a note outside the MIDI range"},
      {"A o9 >", 1, 6, "an octave above 9"},
      {"A [c]256", 1, 6, "a loop count from 1 to 255"},
      {"A [[[[[[[[c]]]]]]]] x", 1, 21, "an unknown command \"x\""},
      {"A [[[[[[[[[c]]]]]]]]]", 1, 11, "loops nested more than eight deep"},
      {"A [[r1]255]204 [r1]63 r3 r1920", 1, 32, "the score plays too long"},
      {"A l1920 [[[c]250]250]8 x", 1, 24, "an unknown command \"x\""},
      {"A l1920 [[[c]250]250]8 v1", 1, 26, "the score plays too long"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.score);
    try {
      CompileMml(b.score);
      ADD_FAILURE() << "compiled";
    } catch (const MmlError& e) {
      EXPECT_EQ(e.line, b.line);
      EXPECT_EQ(e.column, b.column);
      EXPECT_EQ(std::string(e.what()),
                "line " + std::to_string(b.line) + ", column " + std::to_string(b.column) + ": " + b.what);
    }
  }
}

TEST(Mml, ALoopTooLongToPlayStopsWithAnError) {
  for (const char* score : {"A l64 [[[[c]255]255]255]255", "A [[[[r1]255]255]255]255"}) {
    SCOPED_TRACE(score);
    try {
      CompileMml(score);
      ADD_FAILURE() << "compiled";
    } catch (const MmlError& e) {
      EXPECT_NE(std::string(e.what()).find("the score plays too long"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace music
