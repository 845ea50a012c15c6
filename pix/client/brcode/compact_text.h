#pragma once
// Bytes appended one after another, held inside the object up to N bytes and
// on the heap beyond, so that a short-lived owner costs no allocation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace norvex {

// memcpy for the short values of a BR Code without a library call: a few
// fixed-size moves, the last one overlapping the one before when the size is
// not a multiple of their width. The ranges must not overlap. Returns whether
// a byte with its high bit set (outside ASCII) was copied, which the copy
// learns for free.
inline bool CopyShort(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    std::uint64_t word, any = 0;
    for (std::size_t done = 0; done + 8 < n; done += 8) {
      std::memcpy(&word, from + done, 8);
      std::memcpy(to + done, &word, 8);
      any |= word;
    }
    std::memcpy(&word, from + n - 8, 8);
    std::memcpy(to + n - 8, &word, 8);
    return ((any | word) & 0x8080808080808080ULL) != 0;
  }
  if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
    return ((head | tail) & 0x80808080U) != 0;
  }
  if (n == 0) return false;
  to[0] = from[0];
  to[n / 2] = from[n / 2];
  to[n - 1] = from[n - 1];
  return ((from[0] | from[n / 2] | from[n - 1]) & 0x80) != 0;
}

template <std::size_t N>
class CompactText {
 public:
  CompactText() {}  // the inline bytes stay uninitialised until written
  CompactText(const CompactText& other) { Append(other.View()); }
  CompactText& operator=(const CompactText& other) {
    if (this != &other) {
      size_ = 0;
      Append(other.View());
    }
    return *this;
  }

  std::size_t Size() const { return size_; }
  std::string_view View() const { return {data_, size_}; }
  std::string_view View(std::size_t offset, std::size_t size) const { return {data_ + offset, size}; }
  char* Data() { return data_; }
  // Whether `bytes` more fit without growing.
  bool HasRoom(std::size_t bytes) const { return size_ + bytes <= capacity_; }
  void Clear() { size_ = 0; }
  // Makes room for `bytes` more at the end and returns where they start;
  // Shrink then gives the size actually written.
  char* Extend(std::size_t bytes) {
    if (size_ + bytes > capacity_) Grow(size_ + bytes);
    char* at = data_ + size_;
    size_ += bytes;
    return at;
  }
  void Shrink(std::size_t size) { size_ = std::min(size, size_); }

  // Appends the bytes (which may lie inside this text) and returns where they start.
  std::size_t Append(std::string_view bytes) {
    const std::size_t at = size_;
    const char* source = bytes.data();
    if (size_ + bytes.size() > capacity_) source = GrowKeeping(source, size_ + bytes.size());
    CopyShort(data_ + size_, source, bytes.size());
    size_ += bytes.size();
    return at;
  }

 private:
  // Growing is rare; kept out of line so that appending stays small.
  // Returns where `source` lies after growing: it moves with the bytes when it lay inside them.
  [[gnu::noinline]] const char* GrowKeeping(const char* source, std::size_t needed) {
    const std::less<const char*> before;
    const bool inside = !before(source, data_) && before(source, data_ + size_);
    const std::size_t offset = inside ? static_cast<std::size_t>(source - data_) : 0;
    Grow(needed);
    return inside ? data_ + offset : source;
  }
  [[gnu::noinline]] void Grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, capacity_ * 2);
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), data_, size_);
    heap_ = std::move(bigger);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  char* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
  std::unique_ptr<char[]> heap_;
  char inline_[N];
};

}  // namespace norvex
