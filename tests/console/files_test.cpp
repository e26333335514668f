#include "common/test_folder.h"
#include "console/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/failing_folder.h"
#include "runtime/errors.h"
#include "console/safe_file.h"

namespace fs = std::filesystem;

namespace {

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const con::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// Each test works in a fresh folder of its own, made the current one.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Enter("vorlanis-files-");
  }
  void TearDown() override {
    con::FileCloseAll();
    folder_.Leave();
  }
  static std::string Bytes(const std::string& name) {
    return testing_support::ReadWholeFile(name);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  testing_support::TestFolder folder_;
};

}  // namespace

TEST_F(Files, WrittenLinesEndInCrLfAndOneEndMark) {
  con::FileOpen("T.DAT", con::FileMode::Output);
  con::FileWriteLine("NAME");
  con::FileWriteSingle(123);
  con::FileWriteSingle(-5);
  con::FileWriteSingle(1234567);
  con::FileWriteDouble(1e20);
  con::FileClose();
  EXPECT_EQ(Bytes("T.DAT"), "NAME\r\n 123 \r\n-5 \r\n 1.23457E+06 \r\n 1D+020 \r\n\x1a");
  // Made readable and writable by all that the umask lets.
  struct stat st;
  ASSERT_EQ(::stat("T.DAT", &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);

  con::FileOpen("T.DAT", con::FileMode::Input);
  EXPECT_EQ(con::FileReadLine(), "NAME");
  EXPECT_EQ(con::FileReadNumber(), 123);
  EXPECT_EQ(con::FileReadNumber(), -5);
  EXPECT_EQ(con::FileReadNumber(), 1234570);
  EXPECT_EQ(con::FileReadNumber(), 1e20);
  EXPECT_EQ(ErrorOf([] { con::FileReadNumber(); }), 54);
  con::FileClose();
}

TEST_F(Files, TheEndMarkReadsAsOneEmptyLineThenPastTheEnd) {
  con::FileOpen("T.DAT", con::FileMode::Output);
  con::FileWriteLine("a");
  con::FileClose();
  con::FileOpen("T.DAT", con::FileMode::Input);
  EXPECT_EQ(con::FileReadLine(), "a");
  EXPECT_EQ(con::FileReadLine(), "");
  EXPECT_EQ(ErrorOf([] { con::FileReadLine(); }), 54);
  con::FileClose();
}

TEST_F(Files, LineReads) {
  struct Case { std::string bytes; std::vector<std::string> lines; };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},                           // no line end at all
      {"abc\x1a", {"abc"}},                       // the end mark ends the line
      {"a\x1a" "b\r\n", {"a\x1a" "b"}},           // a mark inside the file is text
      {"a\rb\r\n", {"a", "b"}},                   // CR alone ends a line
      {"a\nb\n", {"a", "b"}},                     // and so does LF alone
      {"\r\n\r\n", {"", ""}},
      {"x, y: z\r\n", {"x, y: z"}},
      {std::string("\0a\0b\r\n", 6), {std::string("\0a\0b", 4)}},  // a NUL byte is text
      {std::string("a\x1a\0", 3), {std::string("a\x1a\0", 3)}},     // and so is a mark before it
  };
  for (const auto& c : cases) {
    Put("L.DAT", c.bytes);
    con::FileOpen("L.DAT", con::FileMode::Input);
    for (const auto& want : c.lines) EXPECT_EQ(con::FileReadLine(), want) << c.bytes;
    EXPECT_EQ(ErrorOf([] { con::FileReadLine(); }), 54) << c.bytes;
    con::FileClose();
  }
}

TEST_F(Files, NumberFields) {
  struct Case { std::string bytes; std::vector<double> values; };
  const Case cases[] = {
      {" 1 \r\n 2 \r\n\x1a", {1, 2}},
      {"1,2:3\r\n4", {1, 2, 3, 4}},
      {"  7  8\r\n", {7, 8}},
      {"\r\n\r\n  9", {9}},                       // line ends before a field are skipped
      {"abc\r\n5", {0, 5}},                       // not a number: 0
      {",5", {0, 5}},                             // an empty field
      {"-.5 &H10\r\n", {-0.5, 16}},
      {std::string("1\0" "5,7", 5), {1, 7}},           // a NUL byte is part of its field
      {std::string("\x1a\0" "7", 3), {0}},               // a mark that is not the last byte too
      {"\x1a" "7", {0}},
  };
  for (const auto& c : cases) {
    Put("N.DAT", c.bytes);
    con::FileOpen("N.DAT", con::FileMode::Input);
    for (double want : c.values) EXPECT_EQ(con::FileReadNumber(), want) << c.bytes;
    EXPECT_EQ(ErrorOf([] { con::FileReadNumber(); }), 54) << c.bytes;
    con::FileClose();
  }
}

TEST_F(Files, NumbersAndLinesMix) {
  Put("S.DAT", "NAME\r\n 5 \r\n 6 \r\nLAST\r\n\x1a");
  con::FileOpen("S.DAT", con::FileMode::Input);
  EXPECT_EQ(con::FileReadLine(), "NAME");
  EXPECT_EQ(con::FileReadNumber(), 5);
  EXPECT_EQ(con::FileReadNumber(), 6);
  EXPECT_EQ(con::FileReadLine(), "LAST");  // the number read took its line end
  con::FileClose();
}

TEST_F(Files, AppendWritesOverTheFinalEndMark) {
  con::FileOpen("R.DAT", con::FileMode::Append);  // created when missing
  con::FileWriteLine("one");
  con::FileClose();
  con::FileOpen("R.DAT", con::FileMode::Append);
  con::FileWriteLine("two");
  con::FileClose();
  EXPECT_EQ(Bytes("R.DAT"), "one\r\ntwo\r\n\x1a");
  // A file that is only the mark.
  Put("M.DAT", "\x1a");
  con::FileOpen("M.DAT", con::FileMode::Append);
  con::FileWriteLine("z");
  con::FileClose();
  EXPECT_EQ(Bytes("M.DAT"), "z\r\n\x1a");
  // A file without a final mark keeps all its bytes.
  Put("P.DAT", "x\r\n");
  con::FileOpen("P.DAT", con::FileMode::Append);
  con::FileWriteLine("y");
  con::FileClose();
  EXPECT_EQ(Bytes("P.DAT"), "x\r\ny\r\n\x1a");
}

namespace {

// An append that the disk cuts short: a file-size limit, or a disk that
// fills (a tmpfs, where one can be mounted), leaving `room` bytes past the
// old end; the old file ends in its end mark or not.
struct CutAppendCase {
  const char* name;
  testing_support::Fault fault;
  bool endMark;
  int room;
};

void PrintTo(const CutAppendCase& c, std::ostream* os) { *os << c.name; }

class CutAppend : public Files, public ::testing::WithParamInterface<CutAppendCase> {};

// A line of the play log and its floor line, the first beginning with a
// two-byte character that a cut can split.
const char* const kCutAppendLines[] = {"\x8a\x4a\x8e\x6e\x81\x40""26/12/12\x81\x40""10:00:00",
                                       "\x92\x6e\x89\xba 5 \x8a\x4b"};

void AppendCutAppendLines(const std::string& name) {
  con::FileOpen(name, con::FileMode::Append);
  for (const char* line : kCutAppendLines) con::FileWriteLine(line);
  con::FileClose();
}

}  // namespace

// Whatever part of the new lines found room, the file keeps its old length
// and bytes, end mark included, and says why; the same append once there is
// room writes each line once.
TEST_P(CutAppend, LeavesTheFileAsItWasAndARetryWritesEachLineOnce) {
  using testing_support::Fault;
  const CutAppendCase& c = GetParam();
  if (testing_support::IsRealDisk(c.fault)) SKIP_UNLESS_REAL_DISKS();
  testing_support::FailingFolder folder(folder_.path() / "DISK", c.fault);
  // Whole pages of the tmpfs but for `room` bytes of the last.
  const size_t length = 2 * 4096 - static_cast<size_t>(c.room);
  std::string old = std::string(length - (c.endMark ? 3 : 2), 'x') + "\r\n" + (c.endMark ? "\x1a" : "");
  Put("DISK/RECORD.DAT", old);
  const std::string expected = (c.endMark ? old.substr(0, old.size() - 1) : old) + kCutAppendLines[0] + "\r\n" +
                               kCutAppendLines[1] + "\r\n\x1a";

  const auto previous = std::signal(SIGXFSZ, SIG_IGN);  // as the game has it: told by the write, not ended
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  if (c.fault == Fault::SizeLimit) {
    rlimit limit = saved;
    limit.rlim_cur = length + static_cast<size_t>(c.room);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  } else {
    folder.Break("RECORD.DAT");
  }
  const int error = ErrorOf([] { AppendCutAppendLines("DISK\\RECORD.DAT"); });
  const std::string after = Bytes("DISK/RECORD.DAT");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  folder.Heal();
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(error, c.fault == Fault::SizeLimit ? con::err::PathAccess : con::err::DiskFull);
  EXPECT_FALSE(con::FileIsOpen());
  EXPECT_EQ(after.size(), old.size());
  EXPECT_TRUE(after == old) << "the old bytes changed";
  AppendCutAppendLines("DISK\\RECORD.DAT");
  EXPECT_TRUE(Bytes("DISK/RECORD.DAT") == expected) << "the lines are not there once each after the old ones";
}

INSTANTIATE_TEST_SUITE_P(
    Files, CutAppend,
    ::testing::Values(CutAppendCase{"SizeLimitAtTheOldEnd", testing_support::Fault::SizeLimit, true, 0},
                      CutAppendCase{"SizeLimitInsideTheFirstCharacter", testing_support::Fault::SizeLimit, true, 1},
                      CutAppendCase{"SizeLimitInsideTheFirstLine", testing_support::Fault::SizeLimit, true, 7},
                      CutAppendCase{"SizeLimitAfterAFileWithoutItsMark", testing_support::Fault::SizeLimit, false, 1},
                      CutAppendCase{"SizeLimitInsideTheSecondLine", testing_support::Fault::SizeLimit, true, 30},
                      CutAppendCase{"FullDiskInsideTheFirstLine", testing_support::Fault::FullDisk, true, 5},
                      CutAppendCase{"FullDiskInsideTheFirstCharacter", testing_support::Fault::FullDisk, false, 1}),
    [](const ::testing::TestParamInfo<CutAppendCase>& info) { return std::string(info.param.name); });

TEST_F(Files, OutputEmptiesAnExistingFile) {
  Put("O.DAT", "old contents\r\n");
  con::FileOpen("O.DAT", con::FileMode::Output);
  con::FileClose();
  EXPECT_EQ(Bytes("O.DAT"), "\x1a");
}

TEST_F(Files, Errors) {
  EXPECT_EQ(ErrorOf([] { con::FileOpen("MISSING.DAT", con::FileMode::Input); }), 63);
  EXPECT_FALSE(con::FileIsOpen());
  EXPECT_EQ(ErrorOf([] { con::FileOpen("NOFOLDER\\X.DAT", con::FileMode::Output); }), 63);
  EXPECT_EQ(ErrorOf([] { con::FileKill("MISSING.DAT"); }), 63);
  fs::create_directory("SUB");
  EXPECT_EQ(ErrorOf([] { con::FileOpen("SUB", con::FileMode::Input); }), 75);
  EXPECT_EQ(ErrorOf([] { con::FileOpen("SUB", con::FileMode::Output); }), 75);
  EXPECT_EQ(ErrorOf([] { con::FileKill("SUB"); }), 75);
  EXPECT_FALSE(con::FileIsOpen());

  // No file open, or open the other way.
  EXPECT_EQ(ErrorOf([] { con::FileReadLine(); }), 52);
  EXPECT_EQ(ErrorOf([] { con::FileWriteLine("x"); }), 52);
  con::FileOpen("A.DAT", con::FileMode::Output);
  EXPECT_EQ(ErrorOf([] { con::FileReadNumber(); }), 52);
  EXPECT_EQ(ErrorOf([] { con::FileOpen("B.DAT", con::FileMode::Output); }), 55);
  con::FileClose();
  con::FileClose();  // closing with nothing open does nothing
  con::FileOpen("A.DAT", con::FileMode::Input);
  EXPECT_EQ(ErrorOf([] { con::FileWriteLine("x"); }), 52);
  con::FileClose();

  if (::geteuid() != 0) {  // root writes through permissions
    Put("RO.DAT", "x");
    fs::permissions("RO.DAT", fs::perms::owner_read);
    EXPECT_EQ(ErrorOf([] { con::FileOpen("RO.DAT", con::FileMode::Output); }), 73);
  }
}

// A pipe would block the game for ever, a device makes no text file: each
// is refused with 75, but where the system finds no device behind the name
// (a FIFO opened to write that nothing reads, a socket), with 72.
TEST_F(Files, OnlyPlainFilesOpen) {
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCKET");
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    const char* path;
    con::FileMode mode;
    int error;
  };
  const Case cases[] = {
      {"PIPE", con::FileMode::Input, 75},      {"PIPE", con::FileMode::Output, 72},
      {"PIPE", con::FileMode::Append, 75},     {"SOCKET", con::FileMode::Input, 72},
      {"SOCKET", con::FileMode::Output, 72},   {"SOCKET", con::FileMode::Append, 72},
      {"/dev/full", con::FileMode::Output, 75}, {"/dev/null", con::FileMode::Append, 75},
  };
  for (const Case& c : cases) {
    const char* const opened[] = {"to read", "to write", "to append"};
    SCOPED_TRACE(std::string(c.path) + " opened " + opened[static_cast<int>(c.mode)]);
    if (!fs::exists(fs::symlink_status(c.path))) continue;
    EXPECT_EQ(ErrorOf([&] { con::FileOpen(c.path, c.mode); }), c.error);
    EXPECT_FALSE(con::FileIsOpen());
  }
  ::close(socket);
}

// With the standard input closed, a file opened gets descriptor 0, and it
// is a file like any other.
TEST_F(Files, AFileOnDescriptorZeroIsAnOpenFile) {
  const int saved = ::dup(0);
  ASSERT_GE(saved, 0);
  ::close(0);
  con::FileOpen("Z.DAT", con::FileMode::Output);
  const bool open = con::FileIsOpen();
  const int again = ErrorOf([] { con::FileOpen("Y.DAT", con::FileMode::Output); });
  const int written = ErrorOf([] { con::FileWriteLine("zero"); });
  con::FileClose();
  const bool closed = !con::FileIsOpen();
  con::FileOpen("Z.DAT", con::FileMode::Input);
  std::string read;
  const int reading = ErrorOf([&] { read = con::FileReadLine(); });
  con::FileClose();
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_TRUE(open);
  EXPECT_EQ(again, 55);
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(reading, 0);
  EXPECT_EQ(read, "zero");
  EXPECT_EQ(Bytes("Z.DAT"), "zero\r\n\x1a");
}

TEST_F(Files, KillDeletes) {
  Put("K.DAT", "x");
  con::FileKill("K.DAT");
  EXPECT_FALSE(fs::exists("K.DAT"));
}

TEST_F(Files, NamesTakeFoldersDrivesAndCase) {
  fs::create_directories("RPGBGM");
  Put("RPGBGM/M-CITY.MID", "x");
  Put("lower.dat", "y\r\n");
  EXPECT_EQ(con::HostPath("E:\\RPGBGM\\M-CITY.MID"), "RPGBGM/M-CITY.MID");
  EXPECT_EQ(con::HostPath("E:\\\\M"), "M");
  EXPECT_EQ(con::HostPath("E:\\/tmp\\M"), "/tmp/M");
  EXPECT_EQ(con::HostPath("M-CITY.MID"), "M-CITY.MID");
  EXPECT_EQ(con::HostPath("E:"), "");
  EXPECT_EQ(con::HostPath("E:M"), "M");

  con::FileOpen("LOWER.DAT", con::FileMode::Input);  // found in another case
  EXPECT_EQ(con::FileReadLine(), "y");
  con::FileClose();
  con::FileOpen("rpgbgm\\m-city.mid", con::FileMode::Input);
  EXPECT_EQ(con::FileReadLine(), "x");
  con::FileClose();
}

TEST_F(Files, ExistsByDirectorySearch) {
  fs::create_directories("RPGBGM/SUB");
  Put("RPGBGM/3-CITY.MID", "x");
  Put("M-CITY.MID", "x");
  struct Case { const char* name; bool found; };
  const Case cases[] = {
      {"M-CITY.MID", true},
      {"m-city.mid", true},
      {"1-CITY.MID", false},
      {"D:\\RPGBGM\\3-CITY.MID", true},
      {"RPGBGM\\SUB", true},                 // a folder counts
      {"RPGBGM", true},
      {"RPGBGM\\*-CITY.MID", true},          // wildcards in the last part
      {"RPGBGM\\?-CITY.MID", true},
      {"RPGBGM\\?" "?-CITY.MID", false},
      {"RPG*\\3-CITY.MID", false},           // but not in a folder
      {"R?GBGM\\3-CITY.MID", false},
      {"NOFOLDER\\3-CITY.MID", false},
      {"", false},
      {"RPGBGM\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(con::FileExists(c.name), c.found) << c.name;
  // "?" stands for one character of a name however many bytes it takes in
  // UTF-8 (a name the host holds as any bytes: by its first byte).
  for (const char* name : {"\xc3\xa9", "\xe0\xa0\x80", "\xf0\x9f\x98\x80", "\xc0\x80"}) {
    SCOPED_TRACE(testing::PrintToString(name));
    fs::remove_all("WILD");
    fs::create_directories("WILD");
    Put(std::string("WILD/") + name + ".MID", "x");
    EXPECT_TRUE(con::FileExists("WILD\\?.MID"));
    EXPECT_FALSE(con::FileExists("WILD\\?" "?.MID"));
  }

  std::string longName(261, 'A');
  EXPECT_EQ(ErrorOf([&] { con::FileExists(longName); }), 5);
  EXPECT_FALSE(con::FileExists(std::string(260, 'A')));
}

TEST_F(Files, AnyBytesReadToTheEndWithoutHanging) {
  std::mt19937 gen(7);
  const char alphabet[] = "0123456789 ,:.-+&HhOoEeDd\r\n\x1a\t\x82\xa0x";
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += alphabet[gen() % (sizeof alphabet - 1)];
    Put("F.DAT", bytes);
    for (bool lines : {false, true}) {
      con::FileOpen("F.DAT", con::FileMode::Input);
      int reads = 0, error = 0;
      while (error != 54 && reads <= 301) {
        error = ErrorOf([&] { lines ? (void)con::FileReadLine() : (void)con::FileReadNumber(); });
        EXPECT_TRUE(error == 0 || error == 54 || error == 6) << error;
        ++reads;
      }
      EXPECT_EQ(error, 54);  // every read takes at least one byte
      con::FileClose();
    }
  }
}

namespace {

std::string ReadAll(const fs::path& p) {
  return testing_support::ReadWholeFile(p);
}

// The check before the rename gets what reached the disk; its no keeps the
// old file and leaves no temporary one. A folder under the usual temporary
// name is passed by.
TEST(ReplaceFileSafely, TheCheckReadsTheTemporaryFileBackBeforeTheRename) {
  const fs::path dir = testing_support::OwnFile("replace");
  fs::create_directories(dir / "DATA.TXT.new");
  const std::string path = (dir / "DATA.TXT").string();
  std::ofstream(path, std::ios::binary) << "old";
  std::string seen;
  EXPECT_FALSE(con::ReplaceFileSafely(path, "refused", [&](const std::string& bytes) {
    seen = bytes;
    return false;
  }));
  EXPECT_EQ(seen, "refused");
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_TRUE(con::ReplaceFileSafely(path, "taken", [](const std::string& bytes) { return bytes == "taken"; }));
  EXPECT_EQ(ReadAll(path), "taken");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2) << "the file and the folder, no temporary file";
  EXPECT_TRUE(fs::is_directory(dir / "DATA.TXT.new"));
}

// A check that throws leaves the old file and no temporary one.
TEST(ReplaceFileSafely, ACheckThatThrowsLeavesNoTemporaryFile) {
  const fs::path dir = testing_support::OwnFile("replace_throw");
  fs::create_directories(dir);
  const std::string path = (dir / "DATA.TXT").string();
  std::ofstream(path, std::ios::binary) << "old";
  EXPECT_THROW(con::ReplaceFileSafely(path, "new", [](const std::string&) -> bool { throw con::RuntimeError(6); }),
               con::RuntimeError);
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "a temporary file left behind";
}

// With the standard input closed, the temporary file and then the folder
// get descriptor 0: each is used and closed like any other, and what errno
// held before the write decides nothing. The usual temporary name is held by
// a leftover file, or by a folder (then a fresh name is taken).
TEST(ReplaceFileSafely, AWriteOnDescriptorZeroLeavesNothingBehind) {
  for (const bool folderInTheWay : {false, true}) {
    SCOPED_TRACE(folderInTheWay);
    const fs::path dir = testing_support::OwnFile(folderInTheWay ? "zero_folder" : "zero_file");
    fs::create_directories(dir);
    if (folderInTheWay)
      fs::create_directories(dir / "DATA.TXT.new");
    else
      std::ofstream(dir / "DATA.TXT.new", std::ios::binary) << "left";
    const std::string path = (dir / "DATA.TXT").string();
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    ::close(0);
    errno = EEXIST;
    bool written = false;
    try {
      written = con::ReplaceFileSafely(path, "new");
    } catch (const con::RuntimeError&) {
    }
    const bool zeroLeftOpen = ::fcntl(0, F_GETFD) != -1;
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_TRUE(written);
    EXPECT_FALSE(zeroLeftOpen);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(fs::is_directory(dir / "DATA.TXT.new"), folderInTheWay);
    EXPECT_EQ(fs::exists(dir / "DATA.TXT.new"), folderInTheWay);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, folderInTheWay ? 2 : 1) << "no temporary file left";
  }
}

}  // namespace

namespace {

// The names in `dir` that start with `prefix`.
std::vector<std::string> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A write killed midway (here while its check runs) leaves its temporary file
// under a fresh name, the usual one being held by a folder. The next write of
// the same file removes it; what is not a regular file of ours stays, and
// nothing is removed through a link.
TEST(ReplaceFileSafely, TheNextWriteRemovesWhatAKilledWriteLeft) {
  const fs::path dir = testing_support::OwnFile("replace_killed");
  fs::create_directories(dir / "DATA.TXT.new");
  const std::string path = (dir / "DATA.TXT").string();
  std::ofstream(path, std::ios::binary) << "old";

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    try {
      con::ReplaceFileSafely(path, "killed midway", [&](const std::string&) -> bool {
        const char mark = 'x';
        if (write(ready[1], &mark, 1) != 1) _exit(2);
        for (;;) pause();
      });
    } catch (...) {
    }
    _exit(1);
  }
  close(ready[1]);
  char mark = 0;
  ASSERT_EQ(read(ready[0], &mark, 1), 1) << "the child reached its check";
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = NamesStartingWith(dir, "DATA.TXT.new.");
  ASSERT_EQ(left.size(), 1u) << "the killed write's temporary file";

  // Beside it, names that are not ours to remove.
  const fs::path outside = dir / "OUTSIDE.TXT";
  std::ofstream(outside, std::ios::binary) << "someone else's";
  fs::create_symlink(outside, dir / "DATA.TXT.new.LinkLink");
  fs::create_directory(dir / "DATA.TXT.new.Folder00");
  std::ofstream(dir / "DATA.TXT.new.short", std::ios::binary) << "x";
  std::ofstream(dir / "DATA.TXT.new.AB-DEFGH", std::ios::binary) << "x";
  std::ofstream(dir / "OTHER.TXT.new.ABCDEFGH", std::ios::binary) << "x";

  EXPECT_TRUE(con::ReplaceFileSafely(path, "new"));
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_FALSE(fs::exists(dir / left[0])) << left[0];
  const std::vector<std::string> stays = {"DATA.TXT.new.AB-DEFGH", "DATA.TXT.new.Folder00", "DATA.TXT.new.LinkLink",
                                          "DATA.TXT.new.short"};
  EXPECT_EQ(NamesStartingWith(dir, "DATA.TXT.new."), stays);
  EXPECT_TRUE(fs::is_symlink(dir / "DATA.TXT.new.LinkLink"));
  EXPECT_EQ(ReadAll(outside), "someone else's");
  EXPECT_TRUE(fs::exists(dir / "OTHER.TXT.new.ABCDEFGH"));
  EXPECT_TRUE(fs::is_directory(dir / "DATA.TXT.new"));
}

// A file written whole is readable by all and writable by its owner only,
// whichever temporary name it was written under.

using testing_support::OwnFile;

TEST(ReplaceFileSafely, TheWrittenFileIsReadableByAllAndWritableByItsOwner) {
  const mode_t before = ::umask(022);
  struct Case {
    const char* what;
    bool nameTaken;  // a folder holds the usual temporary name
  };
  for (const Case c : {Case{"the usual temporary name", false}, Case{"a fresh temporary name", true}}) {
    const std::string path = OwnFile(c.nameTaken ? "taken.dat" : "plain.dat");
    if (c.nameTaken) fs::create_directories(path + ".new");
    ASSERT_TRUE(con::ReplaceFileSafely(path, "bytes")) << c.what;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << c.what;
    EXPECT_EQ(st.st_mode & 07777, 0644u) << c.what;
    EXPECT_EQ(testing_support::ReadWholeFile(path), "bytes") << c.what;
  }
  ::umask(before);
}

}  // namespace
