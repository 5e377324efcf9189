/*
 * Gives the program file access by DOS-style names on a case-sensitive host. HostPath turns
 * backslashes into slashes and finds the real spelling of each path component, and the functions
 * that take a DOS name resolve it there first. ReadHostFile is the exception: it takes a host path
 * as it stands and does the bounded reading for ReadWholeFile too. Failures come back as false,
 * -1, a null pointer, a ReadResult or an empty list.
 */
#include "platform/host_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// True for directories too. stat follows symbolic links, so a link to nothing counts as absent.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` named `part`, exact spelling first, else the first that matches
// without case (in directory order sorted by name, so the choice is stable).
std::string FindEntry(const std::string& dir, const std::string& part) {
  std::string base = dir.empty() ? part : (dir.back() == '/' ? dir + part : dir + "/" + part);
  if (Exists(base)) return part;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  // Without a match the part comes back as written, so the path of a file about to be created can
  // still be built.
  if (!d) return part;
  std::vector<std::string> hits;
  while (dirent* e = ::readdir(d)) {
    if (SameIgnoringCase(e->d_name, part)) hits.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (hits.empty()) return part;
  std::sort(hits.begin(), hits.end());
  return hits.front();
}

}  // namespace

// Each component is looked up inside the part of the path already resolved. SAVE\GAME1.DAT with a
// directory "save" on disk gives save/GAME1.DAT while no such file exists in any spelling.
std::string HostPath(const std::string& dosName) {
  std::string name = dosName;
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string out = (!name.empty() && name[0] == '/') ? "/" : "";
  size_t pos = 0;
  while (pos < name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(pos, slash - pos);
    pos = slash + 1;
    // Doubled and trailing slashes vanish here.
    if (part.empty()) continue;
    const std::string found = (part == "." || part == "..") ? part : FindEntry(out, part);
    if (!out.empty() && out.back() != '/') out += '/';
    out += found;
  }
  return out;
}

std::FILE* OpenFile(const std::string& dosName, const char* mode) {
  return std::fopen(HostPath(dosName).c_str(), mode);
}

bool FileExists(const std::string& dosName) { return Exists(HostPath(dosName)); }

bool RemoveFile(const std::string& dosName) { return std::remove(HostPath(dosName).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0;
}

// Gives -1 when the file cannot be examined, so 0 means a file that is really empty.
long FileSize(const std::string& dosName) {
  struct stat st;
  if (::stat(HostPath(dosName).c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

// The new contents go to a side file first and take over the name only when written, synced and
// closed. A failure before that leaves the old file as it was. The rename resolves dosName again,
// so an existing file in another spelling is the one replaced.
bool ReplaceFile(const std::string& dosName, const std::vector<uint8_t>& bytes) {
  const std::string temporary = dosName + ".new";
  std::FILE* f = OpenFile(temporary, "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = ok && SyncFile(f);
  // fclose stands first so that it runs even after a failed write; its own failure counts as well.
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = RenameFile(temporary, dosName);
  if (!ok) RemoveFile(temporary);
  return ok;
}

ReadResult ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return ReadResult::kCannotOpen;
  // Checked before the open, because opening a pipe could block.
  if (!S_ISREG(st.st_mode)) return ReadResult::kNotAFile;
  if (static_cast<unsigned long long>(st.st_size) > limit) return ReadResult::kTooLarge;
  std::FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return ReadResult::kCannotOpen;
  // The size may change under us: never read more than the limit allows.
  uint8_t buffer[8192];
  size_t got;
  ReadResult result = ReadResult::kOk;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // Tested before the bytes are added, so a file of exactly limit bytes still passes.
    if (bytes.size() + got > limit) {
      result = ReadResult::kTooLarge;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // fread gives 0 both at the end and on an error; ferror tells them apart.
  if (result == ReadResult::kOk && std::ferror(f)) result = ReadResult::kFailed;
  std::fclose(f);
  // The caller gets the whole file or nothing.
  if (result != ReadResult::kOk) bytes.clear();
  return result;
}

const char* ReadResultText(ReadResult result) {
  switch (result) {
    case ReadResult::kOk: return "was read";
    case ReadResult::kCannotOpen: return "cannot be opened";
    case ReadResult::kNotAFile: return "is not a file";
    case ReadResult::kTooLarge: return "is too large";
    case ReadResult::kFailed: return "could not be read";
  }
  return "could not be read";
}

// The order matters: fflush hands stdio's buffer to the system, and only then can fsync push it to
// the device.
bool SyncFile(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0; }

// Works on the descriptor beneath the stream, so the caller has to flush buffered writes first.
bool TruncateOpenFile(std::FILE* f, long length) {
  return length >= 0 && ::ftruncate(::fileno(f), static_cast<off_t>(length)) == 0;
}

bool ReadWholeFile(const std::string& dosName, std::vector<uint8_t>& bytes, long limit) {
  // A negative limit is refused first, as the cast would turn it into a huge one.
  return limit >= 0 && ReadHostFile(HostPath(dosName), bytes, static_cast<size_t>(limit)) == ReadResult::kOk;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative match with backtracking to the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; star and mark remember where to come back to.
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes in one more character and matching resumes after it.
      // "*.dat" on "a.b.dat" fails at b after the first dot, moves mark on, and succeeds from the
      // second dot.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Returns bare names without the directory, and an empty list when it cannot be opened.
std::vector<std::string> FindFiles(const std::string& dosDirectory, const std::string& pattern) {
  std::vector<std::string> names;
  std::string dir = dosDirectory.empty() ? "." : HostPath(dosDirectory);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    struct stat st;
    // Entry names are relative to the directory, so stat needs the joined path. Only regular files
    // are listed.
    if (::stat((dir + "/" + entry).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (WildcardMatch(pattern, entry)) names.push_back(entry);
  }
  ::closedir(d);
  // readdir promises no order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
