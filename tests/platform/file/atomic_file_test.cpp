/*
 * Tests WriteFileAtomically, CreateFileAtomically, CreateEmptyFileIfMissing and ReadFileBytes,
 * each inside a fresh TempFolder. The writers must leave the target holding either its whole old
 * content or its whole new content, with no temporary beside it, whether they succeed or fail on a
 * rename, a missing folder or a disk made full by DiskFullAfter. The create variants take only a
 * free name, so under a race exactly one writer wins. The POSIX-only cases pin down permissions:
 * replaced files keep theirs, and OwnerOnly forces 0600 whatever the umask.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>

#include <filesystem>
#include <optional>
#include <vector>
#include <string>
#include <system_error>
#include <thread>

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
    // Each pass embeds NUL, CR and LF bytes, so the round trip proves content is written and read
    // unaltered, with and without flushing.
    const std::string bytes = std::string("a\0b\r\n", 5) + (flush ? "flushed" : "plain");
    WriteFileAtomically(target, bytes, flush);
    EXPECT_EQ(ReadFileBytes(target), bytes);
  }
  // An empty write still replaces the content, and the listing afterwards shows no temporary.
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
  // A non-empty folder stands at the target, so renaming the finished temporary over it fails; the
  // child inside must survive.
  fs::create_directory(folderTarget);
  fs::path insideFolder = folderTarget / "child";
  WriteFileAtomically(insideFolder, "child", false);
  try {
    WriteFileAtomically(folderTarget, "new", true);
    FAIL() << "writing over a folder succeeded";
  } catch (const std::system_error& e) {
    // The thrown error carries a nonzero OS code.
    EXPECT_NE(e.code().value(), 0);
  }
  EXPECT_EQ(ReadFileBytes(insideFolder), "child");

  // Missing folder: creating the temporary fails.
  EXPECT_THROW(WriteFileAtomically(folder_.Path() / "missing" / "x.ini", "new", true),
               std::system_error);

  EXPECT_EQ(ReadFileBytes(target), "old");
  // Only the two expected entries remain, so neither failure left a temporary in the test folder.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"is_a_folder", "keep.ini"}));
  EXPECT_EQ(test::TempFolder::NamesIn(folderTarget), std::vector<std::string>{"child"});
}

#ifndef _WIN32
TEST_F(AtomicFile, FullDiskKeepsOldContentAndLeavesNoTemporary) {
  const fs::path target = folder_.Path() / "keep.ini";
  WriteFileAtomically(target, "old", true);
  {
    // While this guard lives, files may grow only to 16 bytes, so writing 1000 bytes fails
    // partway, as on a full disk.
    test::DiskFullAfter full(16);
    EXPECT_THROW(WriteFileAtomically(target, std::string(1000, 'x'), true), std::system_error);
  }
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"keep.ini"});
}
#endif

TEST_F(AtomicFile, ReadOfMissingOrFolderGivesNothing) {
  EXPECT_EQ(ReadFileBytes(folder_.Path() / "none"), std::nullopt);
  // A folder reads as nullopt, not as an exception.
  EXPECT_EQ(ReadFileBytes(folder_.Path()), std::nullopt);
}

#ifndef _WIN32
TEST_F(AtomicFile, ReplacedFileKeepsItsPermissions) {
  const fs::path target = folder_.Path() / "secret.ini";
  WriteFileAtomically(target, "one", false);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  // Replacing the file keeps its owner-only mode rather than taking a default one.
  WriteFileAtomically(target, "two", false);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST_F(AtomicFile, ReadRefusesAFileLargerThanTheLimit) {
  const fs::path target = folder_.Path() / "big.tef";
  WriteFileAtomically(target, "0123456789", false);
  // The second argument is an inclusive size limit: a 10-byte file is read with limit 10 and
  // refused with limit 9.
  EXPECT_EQ(ReadFileBytes(target, 10), "0123456789");
  EXPECT_EQ(ReadFileBytes(target, 9), std::nullopt);
}

TEST_F(AtomicFile, CreateTakesAFreeNameOnlyAndNeverOverwrites) {
  const fs::path target = folder_.Path() / "ZOZu_000.tef";
  EXPECT_TRUE(CreateFileAtomically(target, "first", true));
  // A taken name returns false and keeps the first content; a folder at the name also counts as
  // taken, while a missing parent folder throws.
  EXPECT_FALSE(CreateFileAtomically(target, "second", true));
  EXPECT_EQ(ReadFileBytes(target), "first");
  fs::create_directory(folder_.Path() / "dir");
  EXPECT_FALSE(CreateFileAtomically(folder_.Path() / "dir", "x", false));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"ZOZu_000.tef", "dir"}));
  EXPECT_THROW(CreateFileAtomically(folder_.Path() / "missing" / "x", "x", false),
               std::system_error);
}

// Many writers racing for one name: exactly one gets it, and the file holds
// that writer's whole content.
TEST_F(AtomicFile, CreateGivesANameToExactlyOneOfManyWriters) {
  // Twenty rounds of eight threads give the race many chances to let two writers through.
  for (int round = 0; round < 20; ++round) {
    const fs::path target = folder_.Path() / ("race" + std::to_string(round));
    std::atomic<int> winners{0};
    std::atomic<int> winner{-1};
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
      writers.emplace_back([&, i] {
        // Each thread writes 1000 copies of its own letter, so the content shows which thread won
        // and that no two writes mixed.
        if (CreateFileAtomically(target, std::string(1000, static_cast<char>('a' + i)), false)) {
          ++winners;
          winner = i;
        }
      });
    }
    // Joining every thread before the checks makes the final values of winners and winner visible
    // here.
    for (std::thread& t : writers) t.join();
    ASSERT_EQ(winners, 1);
    EXPECT_EQ(ReadFileBytes(target), std::string(1000, static_cast<char>('a' + winner)));
  }
  // One file per round and nothing else, so losing writers left no temporaries.
  EXPECT_EQ(folder_.Names().size(), 20u);  // no temporary left
}

#ifndef _WIN32
TEST_F(AtomicFile, OwnerOnlyFilesAre0600WhateverTheUmask) {
  // A zero umask would let default modes open the file to others, so 0600 here must come from
  // OwnerOnly itself; the old mask is restored at the end.
  const mode_t before = ::umask(0);
  const fs::path written = folder_.Path() / "written";
  WriteFileAtomically(written, "x", false, FileAccess::OwnerOnly);
  const fs::path created = folder_.Path() / "created";
  EXPECT_TRUE(CreateFileAtomically(created, "x", false, FileAccess::OwnerOnly));
  const fs::path empty = folder_.Path() / "empty.log";
  EXPECT_TRUE(CreateEmptyFileIfMissing(empty, FileAccess::OwnerOnly));
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  for (const fs::path& file : {written, created, empty}) {
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerOnly) << file;
  }
  // A file open to others is made private when it is replaced.
  fs::permissions(written, fs::perms::all);
  WriteFileAtomically(written, "y", false, FileAccess::OwnerOnly);
  EXPECT_EQ(fs::status(written).permissions() & fs::perms::all, ownerOnly);
  ::umask(before);
}

TEST_F(AtomicFile, CreateEmptyLeavesWhatExistsAloneAndNeverBlocksOnAFifo) {
  const fs::path file = folder_.Path() / "app.log";
  WriteFileAtomically(file, "kept", false);
  // An existing file makes the call return false and stays untouched.
  EXPECT_FALSE(CreateEmptyFileIfMissing(file, FileAccess::OwnerOnly));
  EXPECT_EQ(ReadFileBytes(file), "kept");
  // Nobody reads this FIFO: opening it to write without O_NONBLOCK would wait for ever.
  const fs::path fifo = folder_.Path() / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO at the path also gives false, returns without blocking and stays a FIFO.
  EXPECT_FALSE(CreateEmptyFileIfMissing(fifo, FileAccess::OwnerOnly));
  EXPECT_TRUE(fs::is_fifo(fifo));
}
#endif

}  // namespace
}  // namespace norvex
