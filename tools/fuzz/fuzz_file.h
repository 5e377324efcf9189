#pragma once
// The fuzzers' input as a file of the current directory, since the readers read files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string FuzzInputFile(const char* name, const uint8_t* data, size_t size) {
  ::setenv("TOLM_BACKEND", "headless", 1);
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return name;
}
