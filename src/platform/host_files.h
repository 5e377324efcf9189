#pragma once
// Files by their DOS names. The game names its files the DOS way ("SCENARIO\TOLM0001.scn",
// "English.msg"); here a name maps into the current directory with '\' read as '/', and each
// part of the name is found whatever its case (an exact match wins).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The host path for a DOS name. Parts that exist under another case are resolved; parts
// that do not exist keep the spelling given (so new files are created as named).
std::string HostPath(const std::string& dosName);

std::FILE* OpenFile(const std::string& dosName, const char* mode);
bool FileExists(const std::string& dosName);
bool RemoveFile(const std::string& dosName);
// Replaces `to` with `from` in one step (the old `to` stays whole until then).
bool RenameFile(const std::string& from, const std::string& to);
long FileSize(const std::string& dosName);  // -1 when missing
// Writes `bytes` as the whole new content of a file: first into a temporary file beside it,
// which then takes the file's place in one step, so a failed write leaves the old file whole.
bool ReplaceFile(const std::string& dosName, const std::vector<uint8_t>& bytes);

// Reading a whole file whose size the reader bounds.
enum class ReadResult { kOk, kCannotOpen, kNotAFile, kTooLarge, kFailed };
// The bytes of a regular file of at most `limit` bytes, by host path. Directories, devices
// and pipes are refused before anything is read (they may never end).
ReadResult ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& bytes, size_t limit);
// What went wrong, for a message: "cannot be opened", "is not a file", ...
const char* ReadResultText(ReadResult result);

// Pushes what was written to an open file through to the disk (a file counts as saved only
// once it is there).
bool SyncFile(std::FILE* f);
// Cuts an open file back to `length` bytes (an append that failed half way). The file must
// be unbuffered, or bytes still held in its buffer could lengthen it again.
bool TruncateOpenFile(std::FILE* f, long length);

// The whole content of a file of at most `limit` bytes, by DOS name; false when it cannot be
// opened or read, is no regular file, or is larger.
bool ReadWholeFile(const std::string& dosName, std::vector<uint8_t>& bytes, long limit);

// Names (without the directory) of the files in a DOS directory ("" for the current one)
// that match a DOS wildcard pattern such as "*.scn", compared without case, sorted by name.
std::vector<std::string> FindFiles(const std::string& dosDirectory, const std::string& pattern);

// Whether a DOS wildcard pattern ('*' and '?') matches a name, ignoring case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace platform
