/*
 * Tests the JSON Document with its reference and view types: writing through ObjectRef and
 * ArrayRef, reading through ObjectView and ArrayView, parsing and dumping. Tests reach the views
 * by calling Root() on std::as_const(doc), which picks the const overload, and the mutable refs
 * from a non-const Document. The cases fix the compact output format, which characters are
 * escaped, how numbers are formatted and validated, how lenient the typed getters are, and the
 * strict grammar and the error messages of the parser.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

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

// Output has no spaces, members appear in insertion order, and adding an existing name replaces
// its value at its first position rather than appending.
TEST(JsonWriting, IsCompactAndKeepsInsertionOrder) {
  Document doc;
  ObjectRef root = doc.Root();
  root.AddString("z", "1");
  root.AddInteger("a", -5);
  root.AddBoolean("m", true);
  // ObjectAt creates the member, and values added through the returned ref appear inside it in the
  // dump.
  ObjectRef nested = root.ObjectAt("n");
  nested.AddInteger("x", 1);
  root.AddArray("arr").AddObject().AddString("e", "v");
  root.AddString("z", "2");  // replaced in place
  EXPECT_EQ(doc.Dump(), R"({"z":"2","a":-5,"m":true,"n":{"x":1},"arr":[{"e":"v"}]})");
}

// Numbers use the shortest text that strtod reads back exactly, in plain decimal from 1e-7 to 1e20
// and in exponent form with at least two exponent digits outside that range. NaN and infinity
// throw JsonError and leave the object empty.
TEST(JsonWriting, NumbersAreTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{10.5, "10.5"},     {0.1, "0.1"},         {-3, "-3"},       {1234.56, "1234.56"},
               {1000000, "1000000"}, {0.0001, "0.0001"},   {1e-7, "0.0000001"}, {1e20, "100000000000000000000"},
               {1e21, "1e+21"},      {1.5e-8, "1.5e-08"}, {0, "0"}};
  for (const auto& c : cases) {
    Document doc;
    doc.Root().AddNumber("v", c.value);
    EXPECT_EQ(doc.Dump(), std::string(R"({"v":)") + c.text + "}");
    EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
  }
  Document doc;
  EXPECT_THROW(doc.Root().AddNumber("v", std::nan("")), JsonError);
  EXPECT_THROW(doc.Root().AddNumber("v", std::numeric_limits<double>::infinity()), JsonError);
  EXPECT_EQ(doc.Dump(), "{}");
}

// AddNumberText writes the caller's text verbatim, keeping trailing zeros and digits beyond double
// precision, but the text must match the JSON number grammar: no leading zero, '+', hex, comma,
// bare '.' or dangling exponent. A rejected text leaves the object unchanged.
TEST(JsonWriting, NumberTextIsKeptExactlyAndMustBeANumber) {
  const char* valid[] = {"0", "-0.0001", "922337203685477.5807", "10.50", "1e+21", "2E-3"};
  for (const char* text : valid) {
    Document doc;
    doc.Root().AddNumberText("v", text);
    EXPECT_EQ(doc.Dump(), std::string(R"({"v":)") + text + "}");
  }
  const char* invalid[] = {"", "-", "01", "1.", ".5", "1e", "1,5", "NaN", "1 ", "+1", "0x10"};
  for (const char* text : invalid) {
    Document doc;
    EXPECT_THROW(doc.Root().AddNumberText("v", text), JsonError) << text;
    EXPECT_EQ(doc.Dump(), "{}") << text;
  }
}

// StringAt gives a string element as is, a number as its text and "" for objects and booleans; it
// can be called in any order, and an index past the end throws.
TEST(JsonArrays, StringElementsAreWrittenAndReadBack) {
  Document doc;
  ArrayRef array = doc.Root().AddArray("a");
  array.AddString("BRL");
  array.AddString("a\"b");
  array.AddObject();
  EXPECT_EQ(doc.Dump(), R"({"a":["BRL","a\"b",{}]})");
  Document read = Document::Parse(R"({"a":["x",12.5,{},true]})");
  ArrayView view = std::as_const(read).Root().GetArray("a");
  EXPECT_EQ(view.StringAt(0), "x");
  EXPECT_EQ(view.StringAt(1), "12.5");
  EXPECT_EQ(view.StringAt(2), "");
  EXPECT_EQ(view.StringAt(3), "");
  EXPECT_EQ(view.StringAt(0), "x");  // going back
  EXPECT_THROW(view.StringAt(4), JsonError);
}

// ObjectAt on a member holding a string replaces it with an empty object rather than throwing.
TEST(JsonWriting, ObjectAtReplacesAValueThatIsNotAnObject) {
  Document doc = Document::Parse(R"({"n":"text"})");
  doc.Root().ObjectAt("n").AddInteger("x", 1);
  EXPECT_EQ(doc.Dump(), R"({"n":{"x":1}})");
}

// These getters do not throw for missing members or other kinds: GetString renders numbers and
// booleans as text and gives "" for null, objects and missing names; GetInt64 truncates fractions,
// takes booleans as 0 or 1 and trims a numeric string; GetInteger clamps to the int range, so 1e30
// gives 2147483647. Contains is false for a null member.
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

// Numeric getters throw for a non-numeric string or an object, and GetNumberText throws for a
// boolean, but a missing member makes GetNumberText return false instead.
TEST(JsonReading, NonNumericValuesForNumbersThrow) {
  Document doc = Document::Parse(R"({"s":"abc","o":{},"b":true})");
  ObjectView root = std::as_const(doc).Root();
  EXPECT_THROW(root.GetInt64("s"), JsonError);
  EXPECT_THROW(root.GetInt64("o"), JsonError);
  std::string text;
  EXPECT_THROW(root.GetNumberText("b", text), JsonError);
  EXPECT_FALSE(root.GetNumberText("missing", text));
}

// GetNumberText gives a number's original text, or the content of a string holding a number.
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

// Missing or wrongly typed objects and arrays read as empty views, so getter chains need no
// checks; At on a non-object element gives an empty object view.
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

// The top level must be one object with nothing after it; empty or whitespace-only text gives an
// empty document.
TEST(JsonParsing, RejectsWhatIsNotAnObject) {
  for (const char* text : {"not json", "[1,2]", "\"text\"", "{\"a\":1", "{} trailing", "{\"a\":1}}"})
    EXPECT_THROW(Document::Parse(text), JsonError) << text;
  EXPECT_EQ(Document::Parse("").Dump(), "{}");
  EXPECT_EQ(Document::Parse("  \r\n").Dump(), "{}");
}

// Two messages separate syntax errors from valid JSON whose top level is not an object. The
// invalid texts include trailing commas, lone or unpaired surrogate escapes, a raw tab inside a
// string and a control byte after the object.
TEST(JsonParsing, FollowsTheGrammarStrictly) {
  const char* invalid[] = {
      R"({"a":1,})",       R"({"a":[1,]})",     R"({"a":01})",          R"({"a":1.})",
      R"({"a":.5})",       R"({"a":1e})",       R"({"a":+1})",          R"({"a":-})",
      R"({"a":tru})",      R"({"a":nul})",      R"({'a':1})",           R"({a:1})",
      R"({"a" 1})",        R"({"a":"x)",        R"({"a":"\x"})",        R"({"a":"\u12"})",
      R"({"a":"\ud800"})", R"({"a":"\udc00"})", R"({"a":"\ud800\u0041"})",
      "{\"a\":\"tab\there\"}", "{\"a\":1}\x01",
  };
  for (const char* text : invalid) {
    try {
      Document::Parse(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const JsonError& e) {
      EXPECT_STREQ(e.what(), "Texto JSON inválido") << text;
    }
  }
  for (const char* text : {"[1,2]", "\"text\"", "12", " null "}) {
    try {
      Document::Parse(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const JsonError& e) {
      EXPECT_STREQ(e.what(), "O texto JSON não é um objeto") << text;
    }
  }
}

// Nesting depth is limited: 500 levels parse, while 100000 throws JsonError instead of exhausting
// the stack.
TEST(JsonParsing, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  auto nested = [](std::size_t depth) {
    return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  EXPECT_NO_THROW(Document::Parse(nested(500)));
  EXPECT_THROW(Document::Parse(nested(100000)), JsonError);
}

TEST(JsonParsing, DecodesEscapes) {
  Document doc = Document::Parse(
      R"({"e":"\"\\\/\b\f\n\r\t","u":"a\u00e7\u00E3o \u20ac","pair":"\ud83d\ude00","nul":"a\u0000b"})");
  ObjectView root = std::as_const(doc).Root();
  EXPECT_EQ(root.GetString("e"), "\"\\/\b\f\n\r\t");
  EXPECT_EQ(root.GetString("u"), "ação €");
  EXPECT_EQ(root.GetString("pair"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(root.GetString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(doc.Dump(), R"({"e":"\"\\/\b\f\n\r\t","u":"ação €","pair":"😀","nul":"a\u0000b"})");
}

// A repeated name leaves one member at the position of its first occurrence, holding the last
// value.
TEST(JsonParsing, ARepeatedNameKeepsItsPlaceAndTakesTheLastValue) {
  Document doc = Document::Parse(R"({"a":{"x":[1,2]},"b":2,"a":"last"})");
  EXPECT_EQ(std::as_const(doc).Root().GetString("a"), "last");
  EXPECT_EQ(doc.Dump(), R"({"a":"last","b":2})");
}

// Parsed number text is kept verbatim, so -0.50 and 1E+3 come back unchanged.
TEST(JsonParsing, CompactTextComesBackByteForByte) {
  const char* text =
      R"({"s":"x","n":-0.50,"e":1E+3,"t":true,"f":false,"z":null,"o":{},"a":[],"l":[{"k":[1,"2",{"m":null}]}]})";
  EXPECT_EQ(Document::Parse(text).Dump(), text);
}

// Integer conversion saturates: values beyond int64 in either direction clamp to its limits,
// underflow gives 0, and exponents are applied, so 2.5e2 gives 250. GetBoolean is true for a
// nonzero number and false for -0.0 and for 1e-400, which reads as zero.
TEST(JsonReading, NumbersConvertFromTheirText) {
  Document doc = Document::Parse(
      R"({"dec":10.50,"huge":1e400,"neghuge":-1e400,"tiny":1e-400,"u64":18446744073709551615,)"
      R"("i64min":-9223372036854775808,"zero":-0.0,"exp":2.5e2})");
  ObjectView root = std::as_const(doc).Root();
  std::string text;
  ASSERT_TRUE(root.GetNumberText("dec", text));
  EXPECT_EQ(text, "10.50");
  EXPECT_EQ(root.GetInt64("dec"), 10);
  EXPECT_EQ(root.GetInt64("huge"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(root.GetInt64("neghuge"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(root.GetInt64("tiny"), 0);
  EXPECT_EQ(root.GetInt64("u64"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(root.GetInt64("i64min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(root.GetInt64("exp"), 250);
  EXPECT_FALSE(root.GetBoolean("zero"));
  EXPECT_FALSE(root.GetBoolean("tiny"));
  EXPECT_TRUE(root.GetBoolean("dec"));
}

// At takes indexes in any order, repeats included, and throws past the end.
TEST(JsonReading, ArrayElementsInAnyOrder) {
  Document doc = Document::Parse(R"({"a":[{"i":0},{"i":1},{"i":2}]})");
  ArrayView array = std::as_const(doc).Root().GetArray("a");
  for (std::size_t i : {2u, 0u, 1u, 1u, 2u}) EXPECT_EQ(array.At(i).GetInteger("i"), static_cast<int>(i));
  EXPECT_THROW(array.At(3), JsonError);
}

// Bytes that are not valid UTF-8 are written as U+FFFD, one for each stray byte here.
TEST(JsonWriting, MalformedUtf8IsWrittenAsReplacementCharacters) {
  Document doc;
  doc.Root().AddString("k", "a\xE3" "b\xC3");
  EXPECT_EQ(doc.Dump(), "{\"k\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"}");
}

// Text that is not valid UTF-8 is read as Windows-1252, so the raw byte comes back as its UTF-8
// character.
TEST(JsonParsing, ReadsTextThatIsNotUtf8AsWindows1252) {
  Document doc = Document::Parse("{\"nome\":\"Jo\xe3o\"}");
  EXPECT_EQ(std::as_const(doc).Root().GetString("nome"), "João");
}

}  // namespace
}  // namespace norvex::json
