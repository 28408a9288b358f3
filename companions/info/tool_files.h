// The files of the data tools. Inputs are regular files read whole up to a
// limit (a folder, a FIFO or a device is refused at once, never waited on);
// outputs are written whole or not at all (a temporary file beside the
// target, flushed to disk and renamed over it) and never over a file the tool
// reads or a game file it is not meant to write.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Why a file operation of a tool did not happen. Status 2: the tool refused
// (a wrong kind of file, a limit, a file it must not write); status 1: the
// system failed an operation. The message names the files, their control
// bytes escaped as in every message of ours.
struct FileFailure {
  int Status = 0;
  std::string Message;
};

inline constexpr int RefusedStatus = 2;
inline constexpr int FailedStatus = 1;

// The three files of a game folder, by name.
inline constexpr const char* GameFileNames[] = {"xyplan.dat", "planet.nm", "catsclaw.dat"};

// A path as our messages show it: control bytes and stray bytes as \xNN.
std::string ShownPath(const std::string& path);

// Reads the regular file `path` (`what` names it in messages: "the report";
// empty: the path alone).
// With `prefixOnly` false the file may hold at most `limit` bytes, all read;
// with it true, only its first `limit` bytes are read, whatever its size.
bool ReadInputFile(const std::string& path, const std::string& what, std::size_t limit,
                   bool prefixOnly, std::string* bytes, FileFailure* failure);

struct InputFile {
  std::string What;  // "the report"
  std::string Path;
};

struct OutputFile {
  std::string Path;
  std::string Bytes;
};

struct OutputRules {
  // The files the tool reads: no output may be one of them.
  std::vector<InputFile> Inputs;
  // The game files (GameFileNames) this tool is meant to write; an output
  // named like another one, or that is another one of the current folder or
  // of its own folder, is refused.
  std::vector<std::string> WritableGameFiles;
  // Whether an existing output is replaced; false: refused, and the message
  // names `ForceOption`.
  bool ReplaceExisting = true;
  const char* ForceOption = "--force";
};

// Checks every output against the rules, then writes them all or none: each
// into a new temporary file in its target's folder (never following a
// symbolic link there), flushed to disk, then renamed over the target in
// order. An existing target keeps its permission bits and, where the writer
// may give it, its owner (its hard links do not: the name gets the new file); one that is not a regular file is refused; a
// symbolic link is written through to the file it names. When a later
// rename fails, the targets already renamed get their old files back (where
// the file system has hard links, which keep the old file meanwhile).
bool WriteOutputs(const std::vector<OutputFile>& outputs, const OutputRules& rules,
                  FileFailure* failure);

// Writes `text` to standard output and flushes it; false with the failure
// (status 1) when it could not be written whole (a full disk, a closed pipe).
bool WriteStandardOutput(const std::string& text, FileFailure* failure);
