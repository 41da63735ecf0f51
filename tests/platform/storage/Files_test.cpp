// File helpers: a save killed at any moment leaves the old or the new file, never a broken one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/storage/Files.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

// Drives the file helpers against a real directory, partly with forked processes, and checks what
// is on disk afterwards. Temporaries lists the target's parent directory and counts the names that
// begin with the prefix the helper gives for that target, so the parent must exist. A child is
// killed during endless saves, two processes replace one file at once, and the remaining tests
// cover a failing rename, the numbered names of set-aside files, and deletion.
int Temporaries(const std::filesystem::path& file) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(Files::TemporaryPrefixFor(file))) ++count;
  return count;
}

TEST(Files, AnInterruptedSaveLeavesTheOldOrTheNewContentsNeverAMixture) {
  TempDir dir;
  const auto file = dir.path() / "savedUsers.gd";
  // Large enough that a save takes a while, so the kills land in the middle of writes.
  const std::string a = "A" + std::string(1 << 20, 'a');
  // Both strings are 1,048,577 bytes long, so a mixture could still have the right size; that is
  // why the whole contents are compared below.
  const std::string b = "B" + std::string(1 << 20, 'b');
  // The file has to exist before the first kill, or a child killed before its first rename would
  // leave nothing to read.
  ASSERT_TRUE(Files::WriteAtomically(file, a));

  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  int caughtMidSave = 0;
  for (int round = 0; round < 30; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot run on into the checks meant for the parent.
    if (child == 0) {
      for (;;) {
        Files::WriteAtomically(file, b);
        Files::WriteAtomically(file, a);
      }
    }
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    // SIGKILL cannot be caught, so the child gets no chance to remove its temporary.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the directory is examined; otherwise it could
    // still be writing during the checks.
    waitpid(child, &status, 0);
    // This counts rounds that found a temporary, whether it dates from this kill or from an
    // earlier one still lying there.
    if (Temporaries(file) > 0) ++caughtMidSave;

    auto contents = Files::ReadAll(file);
    ASSERT_TRUE(contents.has_value());
    ASSERT_TRUE(*contents == a || *contents == b) << "round " << round << ": " << contents->size() << " bytes";
  }
  EXPECT_GT(caughtMidSave, 0) << "no kill landed during a save; the test showed nothing";
  // Temporary files left by killed saves do not stand in the way of the next one, and are swept.
  ASSERT_TRUE(Files::WriteAtomically(file, "new"));
  EXPECT_EQ(Files::ReadAll(file), "new");
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(file, 3600), 0) << "none is an hour old";
  // With a minimum age of 0 seconds the fresh leftovers qualify too.
  Files::RemoveLeftoverTemporaries(file, 0);
  EXPECT_EQ(Temporaries(file), 0);
}

TEST(Files, TwoProcessesReplacingOneFileNeverFailAndLeaveOneWholeVersion) {
  TempDir dir;
  const auto file = dir.path() / "savedUsers.gd";
  const std::string a(64 << 10, 'a');
  const std::string b(64 << 10, 'b');
  int failures = 0;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int childFailures = 0;
    for (int i = 0; i < 200; ++i)
      if (!Files::WriteAtomically(file, b)) ++childFailures;
    // _exit skips destructors, so the child's copy of dir is not torn down while the parent still
    // works there, and the test runner does not continue in two processes.
    _exit(childFailures == 0 ? 0 : 1);
  }
  for (int i = 0; i < 200; ++i)
    if (!Files::WriteAtomically(file, a)) ++failures;
  int status = 0;
  // Wait before counting temporaries: a child in the middle of a save may rightly have one.
  waitpid(child, &status, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's saves failed";
  auto contents = Files::ReadAll(file);
  ASSERT_TRUE(contents.has_value());
  // Which version remains depends on whose rename came last.
  EXPECT_TRUE(*contents == a || *contents == b);
  EXPECT_EQ(Temporaries(file), 0);
}

TEST(Files, AFailedSaveLeavesWhatWasThereAndNoTemporaryAndSaysWhy) {
  TempDir dir;
  const auto file = dir.path() / "settings.json";
  // A directory in the file's place makes the final rename fail.
  std::filesystem::create_directories(file / "inside");
  std::string error;
  EXPECT_FALSE(Files::WriteAtomically(file, "new", &error));
  EXPECT_NE(error.find("rename failed"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
  EXPECT_EQ(Temporaries(file), 0);
}

TEST(Files, KeepCopyAsideLeavesTheFileAndTakesTheNextFreeName) {
  TempDir dir;
  const auto file = dir.path() / "savedUsers.gd";
  ASSERT_TRUE(Files::WriteAtomically(file, "now"));
  // Taking the first name forces the helper on to the one ending in -2.
  ASSERT_TRUE(Files::WriteAtomically(dir.path() / "savedUsers.gd.bad", "earlier"));
  // The copy holds the text passed in, not the file's present contents, which is why the two
  // differ here.
  auto copy = Files::KeepCopyAside(file, "as read");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->filename(), "savedUsers.gd.bad-2");
  EXPECT_EQ(Files::ReadAll(*copy), "as read");
  EXPECT_EQ(Files::ReadAll(file), "now");
  EXPECT_EQ(Files::ReadAll(dir.path() / "savedUsers.gd.bad"), "earlier");
}

TEST(Files, MoveAsideNeverOverwritesAnEarlierMovedFile) {
  TempDir dir;
  const auto file = dir.path() / "savedUsers.gd";
  std::vector<std::filesystem::path> moved;
  for (std::string text : {"first", "second", "third"}) {
    ASSERT_TRUE(Files::WriteAtomically(file, text));
    auto aside = Files::MoveAside(file);
    ASSERT_TRUE(aside.has_value());
    moved.push_back(*aside);
    EXPECT_FALSE(Files::Exists(file));
  }
  EXPECT_EQ(moved[0].filename(), "savedUsers.gd.bad");
  EXPECT_EQ(moved[1].filename(), "savedUsers.gd.bad-2");
  EXPECT_EQ(Files::ReadAll(moved[0]), "first");
  EXPECT_EQ(Files::ReadAll(moved[2]), "third");
}

TEST(Files, DeleteAndExistsAgreeAndAMissingFileReadsAsNothing) {
  TempDir dir;
  const auto file = dir.path() / "x";
  EXPECT_FALSE(Files::Exists(file));
  std::string error;
  EXPECT_FALSE(Files::ReadAll(file, &error).has_value());
  EXPECT_FALSE(error.empty());
  // An empty file still counts as existing, unlike a missing one.
  ASSERT_TRUE(Files::WriteAtomically(file, ""));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_TRUE(Files::Delete(file)) << "deleting a missing file is no failure";
}

}  // namespace
}  // namespace snail::test
