/*
 * Tests CopiarTextoSaida, which copies text into a host buffer and reports a length through an
 * in/out argument, and TextoEntrada, which reads host single-byte text. Each parameterised case
 * starts the length at the buffer capacity. It then checks the reported length, the buffer
 * contents and, through guard bytes, that nothing beyond the copied bytes and one NUL was written.
 */
#include "host/copy_out.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace norvex::host {
namespace {

constexpr char kGuard = '#';

// A host buffer filled with guard bytes, so any byte written past the
// protocol's limit shows up.
struct HostBuffer {
  std::array<char, 64> bytes;
  HostBuffer() { bytes.fill(kGuard); }
  // Counts bytes that differ from the guard; a written byte that equals '#' would not be counted.
  std::size_t WrittenBytes() const {
    std::size_t n = 0;
    for (char c : bytes) n += c != kGuard;
    return n;
  }
};

struct CopyCase {
  const char* name;
  std::string text;
  std::int32_t capacity;
  std::string expectedBuffer;  // empty with touched=false: buffer untouched
  bool touched;
  std::int32_t expectedLength;
};

class CopyOut : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyOut, FollowsTheProtocol) {
  const CopyCase& c = GetParam();
  HostBuffer buffer;
  // The length goes in as the capacity and comes out as the full text length, not the number of
  // bytes copied: CutAtCapacity passes 10 and gets 25 back.
  std::int32_t length = c.capacity;
  CopiarTextoSaida(c.text, buffer.bytes.data(), &length);
  EXPECT_EQ(length, c.expectedLength);
  if (!c.touched) {
    EXPECT_EQ(buffer.WrittenBytes(), 0u);
    return;
  }
  // Reads up to the terminator that every touched case expects to be written.
  EXPECT_EQ(std::string(buffer.bytes.data()), c.expectedBuffer);
  // Exactly the copied bytes plus one NUL, never more.
  EXPECT_EQ(buffer.WrittenBytes(), c.expectedBuffer.size() + 1);
}

const std::string k120(120, 'x');
const std::string k25 = "abcdefghijklmnopqrstuvwxy";

// Capacity counts text bytes without the NUL: ExactFit with capacity 3 writes "abc" and then a
// fourth NUL byte. Reported lengths count UTF-16 units of the whole text, so the emoji counts as 2
// (and goes out as "?") and the embedded-NUL case still reports 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyOut,
    ::testing::Values(
        CopyCase{"ZeroCapacityLeavesBuffer", k120, 0, "", false, 120},
        CopyCase{"NegativeCapacityLeavesBuffer", "abc", -5, "", false, 3},
        CopyCase{"CutAtCapacity", k25, 10, "abcdefghij", true, 25},
        CopyCase{"EmptyTextWritesOneNul", "", 20, "", true, 0},
        CopyCase{"ExactFit", "abc", 3, "abc", true, 3},
        CopyCase{"Roomy", "abc", 40, "abc", true, 3},
        CopyCase{"AccentsGoOutInAnsi", "Ação", 10, "A\xE7\xE3o", true, 4},
        CopyCase{"StopsAtEmbeddedNul", std::string("ab\0cd", 5), 10, "ab", true, 5},
        CopyCase{"LengthCountsUtf16Units", "😀ab", 10, "?ab", true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A null buffer still has its length updated, and a null length pointer leaves the buffer
// untouched.
TEST(CopyOutNullPointers, AreSkipped) {
  std::int32_t length = 10;
  CopiarTextoSaida("abc", nullptr, &length);
  EXPECT_EQ(length, 3);

  HostBuffer buffer;
  CopiarTextoSaida("abc", buffer.bytes.data(), nullptr);
  EXPECT_EQ(buffer.WrittenBytes(), 0u);
}

TEST(TextoEntrada, ReadsAnsiAndNull) {
  EXPECT_EQ(TextoEntrada(nullptr), "");
  EXPECT_EQ(TextoEntrada("Cart\xE3o"), "Cartão");
}

}  // namespace
}  // namespace norvex::host
