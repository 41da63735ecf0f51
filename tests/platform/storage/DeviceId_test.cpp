// The installation's identifier: made once, kept, and different for every installation.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

TEST(DeviceId, IsMadeOnceKeptAndDiffersBetweenInstallations) {
  // Two empty directories play the part of two installations.
  TempDir one, two;
  const std::string id = DeviceId::ForDataDir(one.path());
  EXPECT_TRUE(DeviceId::IsValid(id)) << id;
  // The second call has to find what the first one wrote, as a new run would.
  EXPECT_EQ(DeviceId::ForDataDir(one.path()), id);
  EXPECT_NE(DeviceId::ForDataDir(two.path()), id);
}

TEST(DeviceId, ADamagedFileIsMovedAsideAndReplaced) {
  TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before the identifier is asked for.
  std::ofstream(dir.path() / DeviceId::kFileName) << "not|an id";
  const std::string id = DeviceId::ForDataDir(dir.path());
  EXPECT_TRUE(DeviceId::IsValid(id));
  // The damaged contents are kept under another name instead of being overwritten.
  EXPECT_EQ(Files::ReadAll(dir.path() / "device_id.bad"), "not|an id");
  EXPECT_EQ(DeviceId::ForDataDir(dir.path()), id);
}

TEST(DeviceId, OneThatCannotBeStoredIsKeptForTheSessionAndStoredOnceTheDiskAllows) {
  TempDir dir;
  const auto dataDir = dir.path() / "data";
  // A file in the data directory's place: nothing can be written there for now.
  std::ofstream(dataDir) << "in the way";
  Engine engine(EngineOptions{.dataDir = dataDir, .echoLog = false});
  LogCapture log(engine.log());
  DeviceIdKeeper& keeper = engine.System<DeviceIdKeeper>();
  const std::string id = DeviceId::Get();
  EXPECT_TRUE(DeviceId::IsValid(id)) << id;
  EXPECT_FALSE(keeper.stored());
  EXPECT_TRUE(log.HasPart("storing it as soon as the disk allows"));
  // Counted after the first failure has been reported, so any growth during the retries would be
  // new noise.
  const std::size_t errors = log.errors().size();
  // A full retry interval of frames, enough for one more attempt to come due and fail while the
  // path is still blocked.
  for (int frame = 0; frame < DeviceIdKeeper::kRetryFrames; ++frame) engine.Tick(1 / 60.0f);
  EXPECT_FALSE(keeper.stored());
  EXPECT_EQ(log.errors().size(), errors) << "a failed retry says nothing more";

  // With the blocking file gone the path is free, and the next attempt has to create the directory
  // as well as the file.
  std::filesystem::remove(dataDir);
  for (int frame = 0; frame < DeviceIdKeeper::kRetryFrames; ++frame) engine.Tick(1 / 60.0f);
  EXPECT_TRUE(keeper.stored());
  EXPECT_EQ(DeviceId::Get(), id) << "the session keeps its identifier";
  // Reads from the directory and not from the running engine, which proves that the identifier
  // stored is the one the session was already using.
  EXPECT_EQ(DeviceId::ForDataDir(dataDir), id) << "and the next run finds it";
}

}  // namespace
}  // namespace snail::test
