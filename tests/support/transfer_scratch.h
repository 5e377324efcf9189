/*
 * Owns a uniquely named directory under /tmp for as long as the object lives. The helpers hand
 * back string paths inside it, and these go stale once the destructor has removed the whole tree.
 */
#pragma once
// A scratch directory for file transfers: files of random bytes to send, directories to
// receive into, and a file's bytes to compare.
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TransferScratch {
 public:
  TransferScratch() {
    char pattern[] = "/tmp/tolm-transfer-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  ~TransferScratch() { std::filesystem::remove_all(dir_); }
  TransferScratch(const TransferScratch&) = delete;
  TransferScratch& operator=(const TransferScratch&) = delete;

  // The bytes depend on the seed alone, so two files made with the same seed match and a shorter
  // one is a prefix of a longer. Pass different seeds when contents must differ.
  std::string File(const std::string& name, size_t size, unsigned seed = 7) const {
    std::mt19937 rng(seed);
    std::ofstream f(dir_ / name, std::ios::binary);
    for (size_t i = 0; i < size; ++i) f.put(static_cast<char>(rng() & 0xFF));
    return (dir_ / name).string();
  }
  std::string Dir(const std::string& name) const {
    std::filesystem::create_directories(dir_ / name);
    return (dir_ / name).string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path dir_;
};
