#include "platform/http/http_headers.h"

#include <gtest/gtest.h>

namespace norvex::http {
namespace {

TEST(HeadersTest, LookupIgnoresCaseAndKeepsEveryValueInOrder) {
  Headers h;
  h.Add("Set-Cookie", "a=1");
  h.Add("Content-Type", "text/plain");
  h.Add("set-cookie", "b=2");

  EXPECT_EQ(h.Get("content-type"), "text/plain");
  EXPECT_EQ(h.Get("SET-COOKIE"), "a=1");
  EXPECT_EQ(h.GetAll("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_FALSE(h.Get("Content-Length").has_value());
  EXPECT_TRUE(h.GetAll("Content-Length").empty());
}

TEST(HeadersTest, SetReplacesEveryFieldOfTheNameAndRemoveDropsThem) {
  Headers h;
  h.Add("X-A", "1");
  h.Add("x-a", "2");
  h.Add("X-B", "3");
  h.Set("X-A", "9");
  EXPECT_EQ(h.GetAll("X-A"), std::vector<std::string>{"9"});
  h.Remove("x-b");
  EXPECT_FALSE(h.Contains("X-B"));
  ASSERT_EQ(h.Fields().size(), 1u);
}

TEST(HeadersTest, NamesDifferingOnlyInLengthAreDifferent) {
  EXPECT_TRUE(SameHeaderName("Accept", "ACCEPT"));
  EXPECT_FALSE(SameHeaderName("Accept", "Accept-Encoding"));
  EXPECT_FALSE(SameHeaderName("", "A"));
}

struct StatusCase {
  const char* line;
  bool valid;
  int code;
  const char* reason;
};

class StatusLineTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, Parses) {
  const StatusCase& c = GetParam();
  const auto status = ParseStatusLine(c.line);
  ASSERT_EQ(status.has_value(), c.valid) << c.line;
  if (!c.valid) return;
  EXPECT_EQ(status->code, c.code);
  EXPECT_EQ(status->reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StatusLineTest,
    ::testing::Values(StatusCase{"HTTP/1.1 200 OK\r\n", true, 200, "OK"},
                      StatusCase{"HTTP/1.1 404 Not Found\r\n", true, 404, "Not Found"},
                      StatusCase{"HTTP/1.0 500 Erro interno do servidor\r\n", true, 500, "Erro interno do servidor"},
                      StatusCase{"HTTP/2 201\r\n", true, 201, ""},
                      StatusCase{"HTTP/1.1 200\r\n", true, 200, ""},
                      StatusCase{"Content-Type: text/html\r\n", false, 0, ""},
                      StatusCase{"HTTP/1.1 20 OK\r\n", false, 0, ""},
                      StatusCase{"HTTP/1.1 2000 OK\r\n", false, 0, ""},
                      StatusCase{"HTTP/1.1\r\n", false, 0, ""}, StatusCase{"\r\n", false, 0, ""}));

TEST(HeaderLineTest, SplitsAtTheFirstColonAndTrims) {
  const auto f = ParseHeaderLine("Location:  http://x/y:1 \r\n");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->name, "Location");
  EXPECT_EQ(f->value, "http://x/y:1");

  const auto empty = ParseHeaderLine("X-Empty:\r\n");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->value, "");

  EXPECT_FALSE(ParseHeaderLine("\r\n").has_value());
  EXPECT_FALSE(ParseHeaderLine(": no name\r\n").has_value());
}

}  // namespace
}  // namespace norvex::http
