// Where the client finds the score server's address and upload secret.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/ScoreServerBuildSettings.h"
#include "online/ScoreServerSettings.h"
#include "platform/storage/Files.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Writes settings and secret files into a headless game's data directory, builds
// ScoreServerSettings on that directory and checks the address, the secret and the logged errors.
// The files are written before the object is built, so that it finds them. This constant is an
// acceptable secret, the 22 letters a to v, and the refused ones further down are mostly
// variations of it.
constexpr const char* kSecret = "abcdefghijklmnopqrstuv";

struct ScoreServerSettingsTest : ::testing::Test {
  HeadlessGame game;
  // A failed ASSERT_TRUE leaves only this helper; the failure is recorded, but the calling test
  // goes on.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Files::WriteAtomically(game.dataDir() / name, text));
  }
};

TEST_F(ScoreServerSettingsTest, ReadsTheAddressAndTheSecretFileNamedInTheDataDirectory) {
  Write("upload.secret", std::string(kSecret) + "\n");
  // The secret file is given by its bare name and found in the data directory. The address has no
  // final slash, and the settings add it.
  Write("score_server.json", R"({"base_address": "https://scores.example/snail", "secret_file": "upload.secret"})");
  ScoreServerSettings settings(game.dataDir());
  EXPECT_EQ(settings.baseAddress(), "https://scores.example/snail/") << "the scripts' directory ends in /";
  EXPECT_EQ(settings.privateKey(), kSecret);
  EXPECT_TRUE(game.log().errors().empty());
}

TEST_F(ScoreServerSettingsTest, WithoutASettingsFileTheBuildsValuesApplyAndCanBeReplaced) {
  ScoreServerSettings settings(game.dataDir());
  // The expected value follows the build's configuration, so the test holds with and without a
  // built-in address.
  EXPECT_EQ(settings.hasAddress(), *build::kScoreServerAddress != '\0');
  settings.Use("http://127.0.0.1:4000/", kSecret);
  EXPECT_TRUE(settings.hasAddress());
  EXPECT_EQ(settings.baseAddress(), "http://127.0.0.1:4000/");
}

TEST_F(ScoreServerSettingsTest, AnUnusableSettingsFileIsLoggedAndTheBuildsValuesApply) {
  // Broken JSON, a missing address, an address of the wrong type and a top level that is no
  // object: each gives one error, and the build's address stays in force.
  for (const char* text : {"{not json", R"({"secret_file": "x"})", R"({"base_address": 7})", "[]"}) {
    game.log().Clear();
    Write("score_server.json", text);
    ScoreServerSettings settings(game.dataDir());
    EXPECT_EQ(settings.hasAddress(), *build::kScoreServerAddress != '\0') << text;
    ASSERT_EQ(game.log().errors().size(), 1u) << text;
    EXPECT_THAT(game.log().errors()[0], HasSubstr("score_server.json are not usable")) << text;
  }
}

TEST_F(ScoreServerSettingsTest, ABadSecretIsRefusedAndLoggedWithoutItsContent) {
  // In order: 21 characters, 23 characters, 22 with a blank in place of k, the right 22 followed
  // by two line breaks, and nothing at all.
  const std::string bad[] = {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstuvw", "abcdefghij lmnopqrstuv",
                             "abcdefghijklmnopqrstuv\n\n", ""};
  for (const std::string& secret : bad) {
    game.log().Clear();
    Write("upload.secret", secret);
    Write("score_server.json", R"({"base_address": "http://s/", "secret_file": "upload.secret"})");
    ScoreServerSettings settings(game.dataDir());
    EXPECT_TRUE(settings.hasAddress()) << "ranks and the top list need no secret";
    EXPECT_EQ(settings.privateKey(), "") << secret;
    ASSERT_EQ(game.log().errors().size(), 1u) << secret;
    EXPECT_THAT(game.log().errors()[0], HasSubstr("does not hold 22 printable characters"));
    // The empty case is skipped because an empty string is found in any text. For the others, ten
    // leading characters are enough to show that part of the secret had been logged.
    if (!secret.empty()) {
      EXPECT_THAT(game.log().errors()[0], Not(HasSubstr(secret.substr(0, 10))));
    }
  }
}

TEST_F(ScoreServerSettingsTest, AMissingSecretFileIsLogged) {
  // The path is absolute, so it is not looked up below the data directory, and the error names it
  // in full.
  Write("score_server.json", R"({"base_address": "http://s/", "secret_file": "/nonexistent/secret"})");
  ScoreServerSettings settings(game.dataDir());
  EXPECT_EQ(settings.privateKey(), "");
  ASSERT_EQ(game.log().errors().size(), 1u);
  EXPECT_THAT(game.log().errors()[0], HasSubstr("cannot read /nonexistent/secret"));
}

TEST_F(ScoreServerSettingsTest, ASecretFileMayEndInALineBreak) {
  // One final line break, in either style, is not counted as part of the secret; two are refused,
  // as the bad secrets above show.
  for (const std::string& text : {std::string(kSecret), std::string(kSecret) + "\n", std::string(kSecret) + "\r\n"}) {
    Write("s", text);
    std::string error;
    EXPECT_EQ(ScoreServerSettings::ReadSecretFile(game.dataDir() / "s", error), std::optional<std::string>(kSecret));
  }
}

}  // namespace
}  // namespace snail::test
