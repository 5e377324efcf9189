#pragma once
// The toolkit's small containers: a fixed-size array whose element access always checks its
// index, a stack over it that grows by five entries when full, and a set of numbered bits
// stored as bytes (a ship's fouled-with set is one, and game files store its bytes).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "services/error.h"

namespace container_detail {
// The index check is never compiled out: a bad index ends the program, it never reads past.
[[noreturn]] inline void FailAssertion(const char* expression, int line) {
  std::fprintf(stderr, "Assertion failed: %s, file TOOLKIT\\vector, line %d\n", expression, line);
  std::fputs("Abnormal program termination\n", stderr);
  fatal::TerminateProgram(3);
  std::_Exit(3);  // a test hook that returns must not go on past a bad index
}
}  // namespace container_detail

template <typename T>
class vector {
 public:
  explicit vector(uint32_t n = 0) : items_(n) {}  // values start value-initialised
  vector(uint32_t n, const T& fill) : items_(n, fill) {}
  vector(const vector&) = default;
  vector& operator=(const vector&) = default;
  virtual ~vector() = default;

  uint32_t size() const { return static_cast<uint32_t>(items_.size()); }
  T& operator[](uint32_t i) {
    if (i >= size()) container_detail::FailAssertion("index < size", __LINE__);
    return items_[i];
  }
  const T& operator[](uint32_t i) const {
    if (i >= size()) container_detail::FailAssertion("index < size", __LINE__);
    return items_[i];
  }
  uint32_t resize(uint32_t n) {
    items_.resize(n);
    return n;
  }
  uint32_t resize(uint32_t n, const T& fill) {
    items_.resize(n, fill);
    return n;
  }
  const T* data() const { return items_.data(); }
  T* data() { return items_.data(); }

 private:
  std::vector<T> items_;
};

template <typename T>
class Stack {
 public:
  virtual ~Stack() = default;
  virtual void clear() = 0;
  virtual bool isEmpty() const = 0;
  virtual T pop() = 0;
  virtual T& push(const T& value) = 0;
  virtual T& top() = 0;
};

template <typename T>
class vStack : public Stack<T> {
 public:
  static constexpr uint32_t kGrowth = 5;

  explicit vStack(uint32_t capacity) : store_(capacity) { clear(); }
  vStack(const vStack&) = default;

  void clear() override { count_ = 0; }
  bool isEmpty() const override { return count_ == 0; }
  T& push(const T& value) override {
    if (count_ == store_.size()) store_.resize(store_.size() + kGrowth);
    store_[count_] = value;
    return store_[count_++];
  }
  T pop() override {
    if (count_ == 0) Fail("* ERROR: vStack pop: Stack is empty\n");
    return store_[--count_];
  }
  T& top() override {
    if (count_ == 0) Fail("* ERROR: vStack top: Stack is empty\n");
    return store_[count_ - 1];
  }
  T& peek(uint32_t i) {
    if (i >= count_) {
      std::fprintf(stderr, "* ERROR: vStack peek: Index %u is out of range\n", i);
      EndProgram();
    }
    return store_[i];
  }
  uint32_t count() const { return count_; }
  uint32_t capacity() const { return store_.size(); }

 private:
  [[noreturn]] static void Fail(const char* text) {
    std::fputs(text, stderr);
    EndProgram();
  }
  [[noreturn]] static void EndProgram() {
    fatal::TerminateProgram(1);
    std::_Exit(1);
  }

  vector<T> store_;
  uint32_t count_ = 0;
};

class bitVector {
 public:
  explicit bitVector(uint32_t n) : bits_(n), bytes_(ByteCount(n)) {}
  bitVector(uint32_t n, const unsigned char* bytes) : bitVector(n) { SetAllBytes(bytes); }
  bitVector(const bitVector&) = default;
  bitVector& operator=(const bitVector&) = default;

  uint32_t count() const { return bits_; }
  uint32_t byteCount() const { return bytes_.size(); }

  void Set(uint32_t i) {
    if (i < bits_) bytes_[i / 8] |= Mask(i);
  }
  void Clear(uint32_t i) {
    if (i < bits_) bytes_[i / 8] &= static_cast<unsigned char>(~Mask(i));
  }
  void Toggle(uint32_t i) {
    if (i < bits_) bytes_[i / 8] ^= Mask(i);
  }
  int Test(uint32_t i) const { return i < bits_ && (bytes_[i / 8] & Mask(i)) ? 1 : 0; }

  // Whole bytes; the bits past the last one stay 0 so that equal sets have equal bytes.
  void SetByte(uint32_t k, unsigned char value) {
    if (k < byteCount()) bytes_[k] = value & ByteMask(k);
  }
  unsigned char GetByte(uint32_t k) const { return k < byteCount() ? bytes_[k] : 0; }
  void SetAllBytes(const unsigned char* bytes) {
    for (uint32_t k = 0; k < byteCount(); ++k) SetByte(k, bytes[k]);
  }

  int Any() const {
    for (uint32_t k = 0; k < byteCount(); ++k)
      if (bytes_[k]) return 1;
    return 0;
  }
  void ClearAll() {
    for (uint32_t k = 0; k < byteCount(); ++k) bytes_[k] = 0;
  }

  // Bounds of n or more are lowered to n - 1; an empty set, or first above last, does nothing.
  // Bits past the end of `other` read as 0.
  void OrRange(const bitVector& other, uint32_t first, uint32_t last) {
    if (!ClampRange(first, last)) return;
    for (uint32_t i = first; i <= last; ++i)
      if (other.Test(i)) Set(i);
  }
  int AnyInRange(uint32_t first, uint32_t last) const {
    if (!ClampRange(first, last)) return 0;
    for (uint32_t i = first; i <= last; ++i)
      if (Test(i)) return 1;
    return 0;
  }

  // Combinations of sets of different sizes do nothing.
  void Union(const bitVector& other) { Combine(other, [](unsigned char a, unsigned char b) { return a | b; }); }
  void Intersection(const bitVector& other) {
    Combine(other, [](unsigned char a, unsigned char b) { return a & b; });
  }
  void Difference(const bitVector& other) {
    Combine(other, [](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a & ~b); });
  }
  int Contains(const bitVector& other) const {
    if (other.bits_ != bits_) return 0;
    for (uint32_t k = 0; k < byteCount(); ++k)
      if ((bytes_[k] & other.bytes_[k]) != other.bytes_[k]) return 0;
    return 1;
  }
  int Equals(const bitVector& other) const {
    if (other.bits_ != bits_) return 0;
    for (uint32_t k = 0; k < byteCount(); ++k)
      if (bytes_[k] != other.bytes_[k]) return 0;
    return 1;
  }
  // Takes as many of the other's bytes as both have; the size stays.
  void Assign(const bitVector& other) {
    const uint32_t n = std::min(byteCount(), other.byteCount());
    for (uint32_t k = 0; k < n; ++k) SetByte(k, other.bytes_[k]);
  }

 private:
  static uint32_t ByteCount(uint32_t n) { return static_cast<uint32_t>((uint64_t{n} + 7) / 8); }
  static unsigned char Mask(uint32_t i) { return static_cast<unsigned char>(1u << (i % 8)); }
  unsigned char ByteMask(uint32_t k) const {
    const uint32_t bitsHere = std::min<uint32_t>(8, bits_ - k * 8);
    return static_cast<unsigned char>((1u << bitsHere) - 1);
  }
  bool ClampRange(uint32_t& first, uint32_t& last) const {
    if (bits_ == 0) return false;
    if (first >= bits_) first = bits_ - 1;
    if (last >= bits_) last = bits_ - 1;
    return first <= last;
  }
  template <typename Op>
  void Combine(const bitVector& other, Op op) {
    if (other.bits_ != bits_) return;
    for (uint32_t k = 0; k < byteCount(); ++k) bytes_[k] = op(bytes_[k], other.bytes_[k]);
  }

  uint32_t bits_;
  vector<unsigned char> bytes_;
};
