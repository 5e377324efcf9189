#include "services/notice.h"

#include <cstdarg>
#include <cstdio>

#include "services/globals.h"

namespace notice {
namespace {
ShowFn showHook = nullptr;
std::vector<Shown> recorded;
}  // namespace

void SetShowHook(ShowFn show) { showHook = show; }
const std::vector<Shown>& Recorded() { return recorded; }
void ClearRecorded() { recorded.clear(); }

void Record(const char* title, const char* text) {
  // Keep only the latest few hundred, so a long headless run does not grow without bound.
  if (recorded.size() >= 512) recorded.erase(recorded.begin());
  recorded.push_back({title ? title : "", text});
}
}  // namespace notice

void ShowMessage(const char* title, const char* format, ...) {
  std::vector<char> text(notice::kTextRoom);
  va_list args;
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  notice::Record(title, text.data());
  if (notice::showHook && theSystem) notice::showHook(title, text.data());
}
