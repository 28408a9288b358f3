// File operations with the fatal I/O error rule: every failure but that of
// FileExists ends the program with the error number as its status, after
// the console has been handed back.
#include "os/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "os/program_end.h"
#include "support/run_program.h"
#include "support/script_backend.h"

namespace {

// Runs `operation`, which must end the program; returns its status.
template <typename Operation>
int EndStatus(Operation operation) {
  // In the tests the end of the program arrives as a ProgramEnded exception, so the status can be
  // read and the test goes on.
  try {
    operation();
  } catch (const ProgramEnded& end) {
    return end.Status;
  }
  // Reached when the operation returned normally. The -1 equals none of the statuses the tests
  // expect, so the caller's comparison fails as well.
  ADD_FAILURE() << "the operation did not end the program";
  return -1;
}

}  // namespace

TEST(Files, ExpandPathMakesNamesAbsolute) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A relative name is joined to the current folder; the file need not exist.
  EXPECT_EQ(ExpandPath("xyplan.dat"), std::string(cwd) + "/xyplan.dat");
  EXPECT_EQ(ExpandPath("/tmp/a.txt"), "/tmp/a.txt");
}

TEST(Files, FileExistsTellsWithoutFailing) {
  StartConsole();
  const std::string folder = MakeTempFolder();
  const std::string path = folder + "/present.dat";
  WriteFile(path, "abc");
  // Cleared first, so that an error left by the set-up cannot be taken for one from FileExists.
  errno = 0;
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(FileExists(folder + "/absent.dat"));
  EXPECT_EQ(errno, 0);  // the test leaves no error behind
  EXPECT_FALSE(FileExists(folder));  // a folder is no data file
  if (geteuid() != 0) {  // root may open anything for writing
    chmod(path.c_str(), 0444);
    // A file that can be read but not written counts as absent.
    EXPECT_FALSE(FileExists(path));
  }
  EXPECT_EQ(Script().Shutdowns, 0);
}

TEST(Files, TheProbeTellsWhatIsThereWithoutWaiting) {
  const std::string folder = MakeTempFolder();
  WriteFile(folder + "/file.dat", "abc");
  // Opening a FIFO to read normally blocks until a writer comes, so a probe that simply opened it
  // would hang the test here.
  ASSERT_EQ(::mkfifo((folder + "/fifo.dat").c_str(), 0666), 0);  // nobody writes it
  struct Case {
    std::string Path;
    bool Exists;
    std::string Reason;
  } cases[] = {
      {folder + "/file.dat", true, ""},
      {folder + "/absent.dat", false, "No such file or directory"},
      {folder + "/fifo.dat", false, "a FIFO, not a regular file"},
      {"/dev/null", false, "a character device, not a regular file"},
      {folder, false, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    const FileProbe probe = ProbeFile(c.Path);
    EXPECT_EQ(probe.IsRegularFile(), c.Exists);
    EXPECT_EQ(FileExists(c.Path), c.Exists);
    // The reason is empty for a regular file and otherwise says what stands in the way.
    EXPECT_EQ(probe.Reason(), c.Reason);
  }
  std::filesystem::remove_all(folder);
}

TEST(Files, ClosedStandardDescriptorsAreOpenedOnDevNull) {
  for (int fd = 0; fd <= 2; ++fd) {
    SCOPED_TRACE(fd);
    // Keeps the real descriptor so it can be put back. The copy has to land above 2, or it would
    // occupy one of the slots under test.
    const int saved = ::dup(fd);
    ASSERT_GE(saved, 3);
    ::close(fd);
    OpenClosedStandardDescriptors();
    struct stat opened, null;
    // The descriptor is /dev/null if it is a character device with the same device number.
    const bool isNull = ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &null) == 0 &&
                        opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
    // The next file opened gets a descriptor above 2.
    const int next = ::open("/dev/null", O_RDONLY);
    ::dup2(saved, fd);
    ::close(saved);
    ::close(next);
    // Checked only after the descriptor is restored, since a failure message may need the very
    // stream that was closed.
    EXPECT_TRUE(isNull);
    // open returns the lowest free number, so a slot left closed would have been handed to this
    // file.
    EXPECT_GT(next, 2);
  }
}

TEST(Files, FailuresEndTheProgramWithTheirErrorNumber) {
  StartConsole();
  const std::string folder = MakeTempFolder();
  EXPECT_EQ(EndStatus([&] { OpenExisting(folder + "/absent.dat"); }), ENOENT);
  EXPECT_EQ(Script().Shutdowns, 1);
  // Opening for append does not create the file; CreateEmptyFile has to come first.
  EXPECT_EQ(EndStatus([&] { OpenForAppend(folder + "/absent.txt"); }), ENOENT);
  // Fails because the folder is missing: the file is created, its parents are not.
  EXPECT_EQ(EndStatus([&] { CreateEmptyFile(folder + "/no/such/folder.txt"); }), ENOENT);

  const std::string path = folder + "/short.dat";
  WriteFile(path, "12345");
  FileHandle file = OpenExisting(path);
  char buffer[6];
  // Asking for 6 bytes of a 5-byte file is an error, not a short read.
  EXPECT_EQ(EndStatus([&] { ReadExact(file, buffer, 6); }), ReadPastEndError);
  // The failed read left by exception with the handle still open, so the test closes it.
  CloseFile(file);
}

TEST(Files, ReadWriteSeekAndEnd) {
  StartConsole();
  const std::string folder = MakeTempFolder();
  const std::string path = folder + "/report.txt";
  CreateEmptyFile(path);
  FileHandle file = OpenForAppend(path);
  WriteAll(file, "abc\r\n", 5);
  CloseFile(file);
  file = OpenForAppend(path);  // appends, never truncates
  WriteAll(file, "de", 2);
  CloseFile(file);
  EXPECT_EQ(ReadFile(path), "abc\r\nde");
  CreateEmptyFile(path);  // an existing file keeps its content
  EXPECT_EQ(ReadFile(path), "abc\r\nde");

  file = OpenExisting(path);
  // The two appends together: 5 + 2 bytes.
  EXPECT_EQ(FileSize(file), 7);
  char buffer[8] = {};
  ReadExact(file, buffer, 5);
  // Five of the seven bytes are read, so two remain.
  EXPECT_FALSE(AtEndOfFile(file));
  ReadExact(file, buffer + 5, 2);
  // The end is reported as soon as the last byte is read, without another read having to fail
  // first.
  EXPECT_TRUE(AtEndOfFile(file));
  SeekTo(file, 0);
  EXPECT_FALSE(AtEndOfFile(file));
  ReadExact(file, buffer, 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  TruncateFile(file, 3);
  EXPECT_EQ(FileSize(file), 3);
  CloseFile(file);
  CloseFile(file);  // a closed handle is closed once only
  // None of these calls, the second close included, took the fatal path.
  EXPECT_EQ(Script().Shutdowns, 0);
}

TEST(Files, AFatalErrorIsOneLineNamingTheNumberAndTheFile) {
  StartConsole();
  testing::internal::CaptureStderr();
  const int status = EndStatus([] { FatalIoError(ReadPastEndError, "/data/xyplan.dat"); });
  const std::string errors = testing::internal::GetCapturedStderr();
  // ReadPastEndError is the program's own number 100 and becomes the exit status unchanged.
  EXPECT_EQ(status, 100);
  EXPECT_EQ(Script().Shutdowns, 1);
  EXPECT_NE(errors.find("100"), std::string::npos) << errors;
  EXPECT_NE(errors.find("/data/xyplan.dat"), std::string::npos) << errors;
  // The first line end is also the last character, so the message is exactly one line.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

TEST(Files, TheNormalEndHandsTheConsoleBackOnce) {
  StartConsole();
  EXPECT_EQ(EndStatus([] { EndProgram(0); }), 0);
  // A normal end shuts the console down just as a fatal one does, and once.
  EXPECT_EQ(Script().Shutdowns, 1);
}
