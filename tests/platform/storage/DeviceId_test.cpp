// The installation's identifier: made once, kept, and different for every installation.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/DeviceId.h"
#include "platform/storage/Files.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

TEST(DeviceId, IsMadeOnceKeptAndDiffersBetweenInstallations) {
  TempDir one, two;
  const std::string id = DeviceId::ForDataDir(one.path());
  EXPECT_TRUE(DeviceId::IsValid(id)) << id;
  EXPECT_EQ(DeviceId::ForDataDir(one.path()), id);
  EXPECT_NE(DeviceId::ForDataDir(two.path()), id);
}

TEST(DeviceId, ADamagedFileIsMovedAsideAndReplaced) {
  TempDir dir;
  std::ofstream(dir.path() / DeviceId::kFileName) << "not|an id";
  const std::string id = DeviceId::ForDataDir(dir.path());
  EXPECT_TRUE(DeviceId::IsValid(id));
  EXPECT_EQ(Files::ReadAll(dir.path() / "device_id.bad"), "not|an id");
  EXPECT_EQ(DeviceId::ForDataDir(dir.path()), id);
}

TEST(DeviceId, IsEmptyWhenItCannotBeKept) {
  TempDir dir;
  EXPECT_EQ(DeviceId::ForDataDir(dir.path() / "no" / "such" / "dir"), "");
}

}  // namespace
}  // namespace snail::test
