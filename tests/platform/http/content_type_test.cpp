/*
 * Checks CharsetFromContentType against a table of Content-Type values: the charset parameter is
 * found in any position, matched regardless of case and of spaces around '=', and its quotes are
 * stripped, while a missing parameter, a missing value or a longer name ending in charset each
 * give an empty string.
 */
#include "platform/http/content_type.h"

#include <gtest/gtest.h>

namespace norvex::http {
namespace {

struct CharsetCase {
  const char* contentType;
  const char* charset;
};

class CharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTest, Extracts) { EXPECT_EQ(CharsetFromContentType(GetParam().contentType), GetParam().charset); }

INSTANTIATE_TEST_SUITE_P(
    Values, CharsetTest,
    ::testing::Values(CharsetCase{"application/json", ""}, CharsetCase{"", ""},
                      CharsetCase{"application/json; charset=utf-8", "utf-8"},
                      CharsetCase{"text/plain;charset=ISO-8859-1", "ISO-8859-1"},
                      CharsetCase{"text/plain; CHARSET = \"windows-1252\" ", "windows-1252"},
                      CharsetCase{"multipart/form-data; boundary=x; charset=latin1", "latin1"},
                      CharsetCase{"text/plain; format=flowed", ""},
                      CharsetCase{"text/plain; mycharset=utf-8", ""},
                      CharsetCase{"text/plain; charset", ""}));

}  // namespace
}  // namespace norvex::http
