#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace norvex::json {
namespace {

struct EscapeCase {
  std::string value;
  std::string written;
};

TEST(JsonWriting, EscapesOnlyQuoteBackslashAndControlCharacters) {
  const EscapeCase cases[] = {
      {"a\"b", R"("a\"b")"},
      {"a\\b", R"("a\\b")"},
      {"/path", R"("/path")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"ação €", "\"ação €\""},
  };
  for (const auto& c : cases) {
    Document doc;
    doc.Root().AddString("k", c.value);
    EXPECT_EQ(doc.Dump(), "{\"k\":" + c.written + "}") << c.written;
  }
}

TEST(JsonWriting, IsCompactAndKeepsInsertionOrder) {
  Document doc;
  ObjectRef root = doc.Root();
  root.AddString("z", "1");
  root.AddInteger("a", -5);
  root.AddBoolean("m", true);
  ObjectRef nested = root.ObjectAt("n");
  nested.AddInteger("x", 1);
  root.AddArray("arr").AddObject().AddString("e", "v");
  root.AddString("z", "2");  // replaced in place
  EXPECT_EQ(doc.Dump(), R"({"z":"2","a":-5,"m":true,"n":{"x":1},"arr":[{"e":"v"}]})");
}

TEST(JsonWriting, ObjectAtReplacesAValueThatIsNotAnObject) {
  Document doc = Document::Parse(R"({"n":"text"})");
  doc.Root().ObjectAt("n").AddInteger("x", 1);
  EXPECT_EQ(doc.Dump(), R"({"n":{"x":1}})");
}

TEST(JsonReading, ConvertsScalarsLeniently) {
  Document doc = Document::Parse(
      R"({"s":"txt","i":42,"f":5.5,"b":true,"n":null,"o":{"a":1},"num":" 17 ","neg":-3,"big":1e30})");
  ObjectView root = std::as_const(doc).Root();
  EXPECT_EQ(root.GetString("s"), "txt");
  EXPECT_EQ(root.GetString("i"), "42");
  EXPECT_EQ(root.GetString("b"), "true");
  EXPECT_EQ(root.GetString("n"), "");
  EXPECT_EQ(root.GetString("o"), "");
  EXPECT_EQ(root.GetString("missing"), "");
  EXPECT_EQ(root.GetInt64("i"), 42);
  EXPECT_EQ(root.GetInt64("f"), 5);
  EXPECT_EQ(root.GetInt64("b"), 1);
  EXPECT_EQ(root.GetInt64("n"), 0);
  EXPECT_EQ(root.GetInt64("num"), 17);
  EXPECT_EQ(root.GetInteger("neg"), -3);
  EXPECT_EQ(root.GetInteger("big"), 2147483647);
  EXPECT_TRUE(root.GetBoolean("b"));
  EXPECT_TRUE(root.GetBoolean("i"));
  EXPECT_FALSE(root.GetBoolean("missing"));
  EXPECT_FALSE(root.Contains("n"));
  EXPECT_TRUE(root.IsObject("o"));
  EXPECT_FALSE(root.IsObject("s"));
}

TEST(JsonReading, NonNumericValuesForNumbersThrow) {
  Document doc = Document::Parse(R"({"s":"abc","o":{},"b":true})");
  ObjectView root = std::as_const(doc).Root();
  EXPECT_THROW(root.GetInt64("s"), JsonError);
  EXPECT_THROW(root.GetInt64("o"), JsonError);
  std::string text;
  EXPECT_THROW(root.GetNumberText("b", text), JsonError);
  EXPECT_FALSE(root.GetNumberText("missing", text));
}

TEST(JsonReading, NumberTextKeepsTheDecimalText) {
  Document doc = Document::Parse(R"({"f":5.5,"s":"10.25","i":7})");
  ObjectView root = std::as_const(doc).Root();
  std::string text;
  ASSERT_TRUE(root.GetNumberText("f", text));
  EXPECT_EQ(text, "5.5");
  ASSERT_TRUE(root.GetNumberText("s", text));
  EXPECT_EQ(text, "10.25");
  ASSERT_TRUE(root.GetNumberText("i", text));
  EXPECT_EQ(text, "7");
}

TEST(JsonReading, MissingObjectsAndArraysReadAsEmpty) {
  Document doc = Document::Parse(R"({"a":[1,{"x":"y"}],"o":"no"})");
  ObjectView root = std::as_const(doc).Root();
  EXPECT_EQ(root.GetObject("missing").GetString("x"), "");
  EXPECT_EQ(root.GetObject("o").GetString("x"), "");
  EXPECT_EQ(root.GetArray("missing").Size(), 0u);
  ArrayView array = root.GetArray("a");
  ASSERT_EQ(array.Size(), 2u);
  EXPECT_EQ(array.At(0).GetString("x"), "");
  EXPECT_EQ(array.At(1).GetString("x"), "y");
}

TEST(JsonParsing, RejectsWhatIsNotAnObject) {
  for (const char* text : {"not json", "[1,2]", "\"text\"", "{\"a\":1", "{} trailing", "{\"a\":1}}"})
    EXPECT_THROW(Document::Parse(text), JsonError) << text;
  EXPECT_EQ(Document::Parse("").Dump(), "{}");
  EXPECT_EQ(Document::Parse("  \r\n").Dump(), "{}");
}

TEST(JsonParsing, ReadsTextThatIsNotUtf8AsWindows1252) {
  Document doc = Document::Parse("{\"nome\":\"Jo\xe3o\"}");
  EXPECT_EQ(std::as_const(doc).Root().GetString("nome"), "João");
}

}  // namespace
}  // namespace norvex::json
