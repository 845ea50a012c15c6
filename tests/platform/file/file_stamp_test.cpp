#include <gtest/gtest.h>

#include "platform/file/atomic_file.h"
#include "platform/file/file_stamp.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex {
namespace {

TEST(FileStamp, TellsEveryAtomicReplacementApart) {
  test::TempFolder folder;
  const auto path = folder.Path() / "a.ini";
  EXPECT_FALSE(StampOf(path).exists);
  EXPECT_FALSE(StampOf(folder.Path()).exists);

  WriteFileAtomically(path, "same", false);
  const FileStamp first = StampOf(path);
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 4u);
  EXPECT_EQ(StampOf(path), first);
  // Same size, written at once: only the identity may differ on a coarse clock.
  WriteFileAtomically(path, "SAME", false);
  EXPECT_NE(StampOf(path), first);
}

}  // namespace
}  // namespace norvex
