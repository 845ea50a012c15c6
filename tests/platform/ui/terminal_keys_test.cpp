/*
 * Table-driven tests of DecodeTerminalKeys, which takes a byte buffer by reference, returns the
 * keys it could decode and leaves in the buffer only what must wait for more input. Each expected
 * key is a triple that appears to be virtual key, shift state and character. A truncated escape
 * sequence or UTF-8 character stays in the buffer for the next read, while a complete but unknown
 * sequence is dropped and decoding goes on after it.
 */
#include "platform/ui/terminal_keys.h"

#include <gtest/gtest.h>

namespace norvex::ui {
namespace {

// One decoding case: `name` becomes the test's suffix, `bytes` is the input and `keys` is the
// expected output in order.
struct KeysCase {
  const char* name;
  std::string bytes;
  std::vector<TerminalKey> keys;
  std::string left;  // bytes kept for the next read
};

class DecodeKeys : public ::testing::TestWithParam<KeysCase> {};

// A copy of the bytes is decoded because the buffer is trimmed in place, so the remainder can be
// compared with `left` after the call.
TEST_P(DecodeKeys, Decodes) {
  std::string bytes = GetParam().bytes;
  EXPECT_EQ(DecodeTerminalKeys(bytes), GetParam().keys);
  EXPECT_EQ(bytes, GetParam().left);
}

// Among the cases, CR followed by LF yields a single Enter, and a lone escape byte with nothing
// after it counts as the Escape key.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeKeys,
    ::testing::Values(
        KeysCase{"lone_escape", "\x1b", {{vkEscape, 0, 27}}, ""},
        KeysCase{"arrows", "\x1b[A\x1b[B\x1bOC\x1b[D", {{vkUp, 0, 0}, {vkDown, 0, 0}, {vkRight, 0, 0}, {vkLeft, 0, 0}}, ""},
        KeysCase{"function_keys", "\x1bOR\x1b[15~\x1b[24~", {{vkF3, 0, 0}, {vkF5, 0, 0}, {vkF12, 0, 0}}, ""},
        KeysCase{"shift_tab_and_ctrl_up", "\x1b[Z\x1b[1;5A", {{vkTab, ssShift, 0}, {vkUp, ssCtrl, 0}}, ""},
        KeysCase{"text_enter_backspace", "a1\xc3\xa7\r\x7f", {{'A', 0, 'a'}, {'1', 0, '1'}, {0, 0, U'\u00e7'}, {vkReturn, 0, 13}, {vkBack, 0, 8}}, ""},
        KeysCase{"crlf_is_one_enter", "\r\n", {{vkReturn, 0, 13}}, ""},
        KeysCase{"incomplete_sequence_waits", "x\x1b[1", {{'X', 0, 'x'}}, "\x1b[1"},
        KeysCase{"incomplete_utf8_waits", "\xc3", {}, "\xc3"},
        KeysCase{"unknown_sequence_dropped", "\x1b[99~q", {{'Q', 0, 'q'}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex::ui
