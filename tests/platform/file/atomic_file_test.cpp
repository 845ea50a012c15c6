#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>
#include <string>
#include <system_error>

#include "platform/file/atomic_file.h"
#include "tests/platform/file/disk_full.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

TEST_F(AtomicFile, CreatesAndReplaces) {
  const fs::path target = folder_.Path() / "data.bin";
  for (bool flush : {false, true}) {
    const std::string bytes = std::string("a\0b\r\n", 5) + (flush ? "flushed" : "plain");
    WriteFileAtomically(target, bytes, flush);
    EXPECT_EQ(ReadFileBytes(target), bytes);
  }
  WriteFileAtomically(target, "", true);
  EXPECT_EQ(ReadFileBytes(target), "");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFile, WritesNonAsciiNames) {
  const fs::path target = folder_.Path() / fs::path(u8"configuração.ini");
  WriteFileAtomically(target, "x", false);
  EXPECT_EQ(ReadFileBytes(target), "x");
}

TEST_F(AtomicFile, FailureKeepsOldContentAndLeavesNoTemporary) {
  const fs::path target = folder_.Path() / "keep.ini";
  WriteFileAtomically(target, "old", true);

  // The target turned into a folder: the rename fails after the temporary was written.
  const fs::path folderTarget = folder_.Path() / "is_a_folder";
  fs::create_directory(folderTarget);
  fs::path insideFolder = folderTarget / "child";
  WriteFileAtomically(insideFolder, "child", false);
  try {
    WriteFileAtomically(folderTarget, "new", true);
    FAIL() << "writing over a folder succeeded";
  } catch (const std::system_error& e) {
    EXPECT_NE(e.code().value(), 0);
  }
  EXPECT_EQ(ReadFileBytes(insideFolder), "child");

  // Missing folder: creating the temporary fails.
  EXPECT_THROW(WriteFileAtomically(folder_.Path() / "missing" / "x.ini", "new", true),
               std::system_error);

  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"is_a_folder", "keep.ini"}));
  EXPECT_EQ(test::TempFolder::NamesIn(folderTarget), std::vector<std::string>{"child"});
}

#ifndef _WIN32
TEST_F(AtomicFile, FullDiskKeepsOldContentAndLeavesNoTemporary) {
  const fs::path target = folder_.Path() / "keep.ini";
  WriteFileAtomically(target, "old", true);
  {
    test::DiskFullAfter full(16);
    EXPECT_THROW(WriteFileAtomically(target, std::string(1000, 'x'), true), std::system_error);
  }
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"keep.ini"});
}
#endif

TEST_F(AtomicFile, ReadOfMissingOrFolderGivesNothing) {
  EXPECT_EQ(ReadFileBytes(folder_.Path() / "none"), std::nullopt);
  EXPECT_EQ(ReadFileBytes(folder_.Path()), std::nullopt);
}

#ifndef _WIN32
TEST_F(AtomicFile, ReplacedFileKeepsItsPermissions) {
  const fs::path target = folder_.Path() / "secret.ini";
  WriteFileAtomically(target, "one", false);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  WriteFileAtomically(target, "two", false);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace
}  // namespace norvex
