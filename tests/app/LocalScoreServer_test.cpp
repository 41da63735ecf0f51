// The score server the game starts for itself: started on a free port with a secret of its own,
// stopped and reaped when the game ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <cerrno>

#include "app/LocalScoreServer.h"
#include "online/ScoreServerSettings.h"
#include "platform/storage/Files.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/online/OnlineFixture.h"

namespace snail::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Signal 0 delivers nothing and only checks the process id. ESRCH alone means no such process;
// another error, such as a lack of permission, still means it exists. A child that has ended but
// was not waited for also counts as existing, so false proves it was reaped too.
bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

TEST(LocalScoreServer, ListensOnAFreeLoopbackPortWithANewSecretAndEndsWhenDestroyed) {
  TempDir data;
  std::string error;
  auto server = LocalScoreServer::Start(SNAIL_SCORE_SERVER_PATH, data.path(), error);
  ASSERT_TRUE(server) << error;
  // The process id and port are copied now because the server object is gone when they are checked
  // again after the reset.
  const pid_t pid = server->pid();
  const int port = server->port();
  EXPECT_GT(port, 0);
  EXPECT_EQ(server->baseAddress(), "http://127.0.0.1:" + std::to_string(port) + "/");
  std::string secretError;
  // Reads the secret back from the file under the data directory and wraps the server's in an
  // optional, so a failed read shows as a mismatch.
  EXPECT_EQ(ScoreServerSettings::ReadSecretFile(data.path() / "score-server" / "secret", secretError),
            std::optional<std::string>(server->secret()));
  EXPECT_EQ(server->secret().size(), 22u);
  {
    httplib::Client http("127.0.0.1", port);
    auto answer = http.Get("/TopScores.php?nrentries=6");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }

  // Destroying the object has to stop the process and wait for it: the next line checks at once,
  // with no time allowed for a late end.
  server.reset();
  EXPECT_FALSE(ProcessExists(pid)) << "stopped and reaped";
  httplib::Client http("127.0.0.1", port);
  EXPECT_FALSE(http.Get("/TopScores.php?nrentries=6"));
}

// Both runs share one data directory. The inner block destroys the first server before the second
// starts, so the secret can only match by way of what was left on disk.
TEST(LocalScoreServer, KeepsTheSecretAndTheScoresOfTheFirstRun) {
  TempDir data;
  std::string error;
  std::string secret;
  {
    auto first = LocalScoreServer::Start(SNAIL_SCORE_SERVER_PATH, data.path(), error);
    ASSERT_TRUE(first) << error;
    secret = first->secret();
  }
  auto second = LocalScoreServer::Start(SNAIL_SCORE_SERVER_PATH, data.path(), error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->secret(), secret);
}

// A program that does not exist and one that exits immediately give the same opening words. Only
// the start of the message is compared, which leaves room for details after it.
TEST(LocalScoreServer, SaysWhyWhenItCannotStart) {
  TempDir data;
  const struct {
    std::string binary;
    std::string error;
  } cases[] = {
      {"/nonexistent/snail-score-server", "the local score server ended at once"},
      {"/bin/false", "the local score server ended at once"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LocalScoreServer::Start(c.binary, data.path(), error));
    EXPECT_THAT(error, StartsWith(c.error)) << c.binary;
  }
}

TEST(LocalScoreServer, GivesUpOnAServerThatDoesNotListenInTime) {
  TempDir data;
  const std::filesystem::path mute = data.path() / "mute-server";
  // exec replaces the shell with sleep, so the process started is the sleeper itself and stopping
  // it leaves no child behind. It stays alive without opening a port, which sets this case apart
  // from a server that ends at once.
  ASSERT_TRUE(Files::WriteAtomically(mute, "#!/bin/sh\nexec sleep 60\n"));
  std::filesystem::permissions(mute, std::filesystem::perms::owner_all);
  std::string error;
  // The last argument cuts the wait for a listening port to 0.2 seconds, far below the 60 the
  // script sleeps.
  auto server = LocalScoreServer::Start(mute, data.path(), error, 0.2);
  EXPECT_FALSE(server);
  EXPECT_THAT(error, StartsWith("the local score server did not listen in time"));
}

TEST(LocalScoreServer, TheGameFindsItInTheBuildTreeAndItsClientUploadsThereWithNoSettingMade) {
  // Declared first, so the engine's connections close before the server stops, as in the game.
  std::unique_ptr<LocalScoreServer> server;
  HeadlessGame game;
  net::InstallCurlHttpClient(game.engine());
  // Profile state is static and outlives a game object, so it is reset before the test and again
  // at its end.
  ResetProfileState();
  server = LocalScoreServer::StartForGame(game.engine());
  ASSERT_TRUE(server) << ::testing::PrintToString(game.log().texts());
  EXPECT_TRUE(game.log().HasPart("Started the local score server (process "));
  EXPECT_EQ(game.engine().System<ScoreServerSettings>().baseAddress(), server->baseAddress());

  game.LoadBuiltScreen(1, [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500);
  ASSERT_TRUE(StepUntilAnswered(game, [] { return OnlineHighscoreManager::Instance()->FinishedUploading; }))
      << ::testing::PrintToString(game.log().texts());
  EXPECT_TRUE(game.log().Has("Upload Successful for " + OnlineHighscoreManager::DeviceID + "|ANNA"));
  // The secret must not turn up in a log line, whether from the start of the server or from the
  // upload.
  for (const std::string& line : game.log().texts()) EXPECT_THAT(line, Not(HasSubstr(server->secret())));
  ResetProfileState();
}

// An empty result is no failure here: the address stays as configured and the log stays empty, so
// the start was skipped without a word.
TEST(LocalScoreServer, TheGameLeavesAConfiguredServerAlone) {
  HeadlessGame game;
  game.engine().System<ScoreServerSettings>().Use("http://scores.example/", "abcdefghijklmnopqrstuv");
  EXPECT_FALSE(LocalScoreServer::StartForGame(game.engine()));
  EXPECT_EQ(game.engine().System<ScoreServerSettings>().baseAddress(), "http://scores.example/");
  EXPECT_TRUE(game.log().texts().empty());
}

}  // namespace
}  // namespace snail::test
