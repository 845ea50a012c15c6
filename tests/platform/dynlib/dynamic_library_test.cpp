/*
 * Tests the DynamicLibrary wrapper against a small sample shared library and a non-library file,
 * whose paths come from build-time macros. Each test loads with Load(path, error), which fills
 * both the out-parameter and the object's LastError. Symbol lookups return either a pointer or
 * null with a message naming the symbol, and a successful lookup clears that message. A move hands
 * the handle over and leaves the source unloaded, and Unload may be called more than once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/dynlib/dynamic_library.h"

namespace norvex {
namespace {

const std::filesystem::path kSample = NORVEX_SAMPLE_LIBRARY;

TEST(DynamicLibrary, LoadsByPathAndCallsFunctions) {
  // Seeded with text, so the check below proves that a successful Load overwrites the
  // out-parameter with an empty string.
  std::string error = "stale";
  DynamicLibrary library = DynamicLibrary::Load(kSample, error);
  ASSERT_TRUE(library.IsLoaded()) << error;
  EXPECT_EQ(error, "");

  // Function<Signature> returns a typed pointer, so the result is called directly with no cast at
  // the call site.
  auto* add = library.Function<int(int, int)>("sample_add");
  ASSERT_NE(add, nullptr) << library.LastError();
  EXPECT_EQ(add(40, 2), 42);
  auto* name = library.Function<const char*()>("sample_name");
  ASSERT_NE(name, nullptr) << library.LastError();
  EXPECT_STREQ(name(), "norvex sample");
  EXPECT_EQ(library.LastError(), "");
}

TEST(DynamicLibrary, MissingSymbolGivesNullAndAnError) {
  std::string error;
  DynamicLibrary library = DynamicLibrary::Load(kSample, error);
  ASSERT_TRUE(library.IsLoaded()) << error;
  EXPECT_EQ(library.Symbol("no_such_function"), nullptr);
  // The failure message must name the missing symbol so it can be diagnosed from the text alone.
  EXPECT_NE(library.LastError().find("no_such_function"), std::string::npos) << library.LastError();
  // A later success clears the error.
  EXPECT_NE(library.Symbol("sample_add"), nullptr);
  EXPECT_EQ(library.LastError(), "");
}

TEST(DynamicLibrary, MissingFileGivesACleanError) {
  std::string error;
  const auto missing = kSample.parent_path() / "no_such_library.so";
  DynamicLibrary library = DynamicLibrary::Load(missing, error);
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_NE(error.find("no_such_library"), std::string::npos) << error;
  // A failed Load reports the same text through the out-parameter and LastError, and lookups on
  // the unloaded object keep an error set.
  EXPECT_EQ(library.LastError(), error);
  EXPECT_EQ(library.Symbol("sample_add"), nullptr);
  EXPECT_FALSE(library.LastError().empty());
}

TEST(DynamicLibrary, NotALibraryIsRejected) {
  std::string error;
  DynamicLibrary library = DynamicLibrary::Load(NORVEX_NOT_A_LIBRARY, error);
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_FALSE(error.empty());
}

TEST(DynamicLibrary, MovesAndUnloads) {
  std::string error;
  DynamicLibrary first = DynamicLibrary::Load(kSample, error);
  ASSERT_TRUE(first.IsLoaded()) << error;
  DynamicLibrary second = std::move(first);
  // The moved-from object must report unloaded, so its destructor cannot unload the handle that
  // second now owns.
  EXPECT_FALSE(first.IsLoaded());  // NOLINT(bugprone-use-after-move): moved-from state is specified
  ASSERT_TRUE(second.IsLoaded());
  auto* add = second.Function<int(int, int)>("sample_add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(1, 2), 3);

  DynamicLibrary third;
  EXPECT_FALSE(third.IsLoaded());
  third = std::move(second);
  EXPECT_TRUE(third.IsLoaded());
  third.Unload();
  EXPECT_FALSE(third.IsLoaded());
  third.Unload();  // twice is harmless
  EXPECT_EQ(third.Symbol("sample_add"), nullptr);
}

}  // namespace
}  // namespace norvex
