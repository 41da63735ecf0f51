// The client against the real snail-score-server on a free loopback port, after a real race, and
// against networks that fail: a refused port, a server that never answers, a server that answers
// garbage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "online/ScoreServerSettings.h"
#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Wait.h"
#include "platform/net/FormEscape.h"
#include "profiles/UserFile.h"
#include "screens/ScreenTable.h"
#include "support/FreePort.h"
#include "support/online/OnlineFixture.h"
#include "support/race/RaceDriver.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Runs the real server as a process of its own over a temporary directory and points the game's
// client at it with the secret the server made. Tests work the client through the game and can ask
// the server directly what it stored.
class RealScoreServer : public OnlineTest {
 protected:
  // Declared before the server, whose arguments use its path, and so destroyed after it.
  TempDir serverDir;
  ServerProcess server{{"--data-dir", serverDir.path().string(), "--create-secret"}, serverDir.path() / "server.log"};

  void SetUp() override {
    ResetProfileState();
    RegisterScreens(game.screens());
    std::string error;
    auto secret = ScoreServerSettings::ReadSecretFile(serverDir.path() / "secret", error);
    ASSERT_TRUE(secret) << error;
    secret_ = *secret;
    // The game's own screens, and the client on a screen outside their table (as if from the
    // menus), which it outlives.
    game.engine().System<ScoreServerSettings>().Use("http://127.0.0.1:" + std::to_string(server.port()) + "/", secret_);
    game.LoadBuiltScreen(90, [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
    client = OnlineHighscoreManager::Instance();
    ASSERT_NE(client, nullptr);
    // A fixed device makes the server's keys known in advance: ANNA's score is kept under
    // ABC|ANNA.
    OnlineHighscoreManager::DeviceID = "ABC";
  }
  // Asks over a connection of its own, so the answer does not depend on the client under test. The
  // key is escaped because its | cannot stand bare in a URL. An empty body means the server has no
  // such key, and the text "no answer" keeps a failed request from looking the same.
  std::string RankOnServer(const std::string& key) {
    httplib::Client http = server.Client();
    auto answer = http.Get("/GetRank.php?name=" + net::FormEscape(key));
    return answer ? answer->body : "no answer";
  }

  std::string secret_;
};

// The server starts with ZED at 50000 and BEN at 300. ANNA's win is worth more than 10000 but less
// than ZED's score, so she enters second and BEN comes third; the client's list, the profiles in
// memory and the file on disk must agree on it.
TEST_F(RealScoreServer, AHumanWinUploadsFetchesTheTopListAndUpdatesWinnerAndLoser) {
  httplib::Client http = server.Client();
  ASSERT_EQ(UploadScore(http, "XYZ|ZED", "50000", secret_)->status, 200);
  ASSERT_EQ(UploadScore(http, "ABC|BEN", "300", secret_)->status, 200);

  // ANNA against BEN on the race screen; ANNA's snail crosses the line.
  RaceDriver race;
  // A fatal failure inside a helper only returns from that helper; the macro also stops this test
  // before it uses a race that did not load.
  ASSERT_NO_FATAL_FAILURE(
      race.LoadRace(game, Profile(std::string("ANNA"), 3, 0, 0), Profile(std::string("BEN"), 4, 1, 300), 2, true));
  race.controller->GameStart();
  game.Step(15);
  const float line = race.controller->FinishLineObject->transform().position().x;
  // Only x moves to the line: the snail keeps its height, and the next step lets the game see the
  // crossing.
  race.snail(0).transform().SetPosition({line, race.snail(0).transform().position().y, 0});
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  const float won = race.slot(0).MyProfile->PlayerScore;
  EXPECT_GT(won, 10000);
  ASSERT_TRUE(StepUntilAnswered(game, [&] { return game.screens().activeScreenNumber() == kWinScreen; }));
  ASSERT_TRUE(StepUntilAnswered(game, [&] {
    return game.log().Count("Finished Downloading Info for all profiles") == 2;
  })) << ::testing::PrintToString(game.log().texts());

  EXPECT_TRUE(game.log().errors().empty()) << ::testing::PrintToString(game.log().errors());
  EXPECT_TRUE(game.log().Has("Upload Successful for ABC|ANNA"));
  EXPECT_EQ(RankOnServer("ABC|ANNA"), "2|" + OnlineHighscoreManager::ScoreText(won));
  ASSERT_TRUE(client->HighscoresList);
  ASSERT_EQ(client->HighscoresList->size(), 3u);
  EXPECT_EQ((*client->HighscoresList)[0].username, "ZED");
  EXPECT_EQ((*client->HighscoresList)[1].username, "ANNA");
  EXPECT_NEAR((*client->HighscoresList)[1].score, won, 0.01);
  EXPECT_EQ((*client->HighscoresList)[2].username, "BEN");

  // Read again from disk, so the loop covers what was saved as well as what is in memory.
  ProfileList stored = UserFile::Read(PrefsManager::UserFilePath()).list;
  for (const ProfileList* list : {&PrefsManager::playerProfileList, &stored}) {
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->At(0)->GlobalRank, 2);
    EXPECT_NEAR(list->At(0)->PlayerScore, won, 0.01);
    EXPECT_EQ(list->At(1)->GlobalRank, 3);
    EXPECT_EQ(list->At(1)->PlayerScore, 300.0f);
  }
}

TEST_F(RealScoreServer, AnUnknownNameLeavesItsProfileAsItWas) {
  MakeProfiles({"NEWBIE"});
  // A score other than zero would show the change if the answer for an unknown name were read as
  // 0.
  ProfileAt(0).PlayerScore = 42;
  client->UpdateLocalStats();
  ASSERT_TRUE(StepUntilAnswered(game, [&] { return client->FinishedUpdatingLocal; }));
  EXPECT_EQ(ProfileAt(0).PlayerScore, 42.0f);
  EXPECT_EQ(ProfileAt(0).GlobalRank, 0);
  EXPECT_TRUE(game.log().errors().empty());
}

TEST_F(RealScoreServer, AForgedHashIsRefusedAndStoresNothing) {
  // Changes the key on the client's side alone, so its hash no longer matches the server's secret.
  client->privateKey = "not-the-servers-secret";
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500);
  ASSERT_TRUE(StepUntilAnswered(game, [&] { return !game.log().errors().empty(); }));
  EXPECT_THAT(game.log().errors(), ElementsAre("Error: HTTP 403 Forbidden"));
  EXPECT_FALSE(client->FinishedUploading);
  EXPECT_EQ(RankOnServer("ABC|ANNA"), "");
}

// A socket that takes connections (the kernel completes them) but never reads or answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname below reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(fd_, 16);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// An HTTP server that answers every request with 200 and a page that is no score answer.
class GarbageServer {
 public:
  GarbageServer() {
    server_.Get(".*", [](const httplib::Request&, httplib::Response& response) {
      // The page holds newlines, a tab and a |, the mark that parts rank from score in a real rank
      // answer, so splitting it yields pieces rather than nothing.
      response.set_content("<html>\n<h1>It\tworks|maybe</h1>\n</html>\n", "text/html");
    });
    // One request per connection, so stopping does not wait for the client's idle connection.
    server_.set_keep_alive_max_count(1);
    // Binding before the thread starts makes the port known at once; listen_after_bind then blocks
    // its own thread until stop.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GarbageServer() {
    // Stopping makes the listening call return, so join can finish; a thread still joinable when
    // destroyed would end the program.
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// SetUp does not start the client, since each test first has to choose its port and, in one case,
// its timeouts.
class BadNetwork : public OnlineTest {
 protected:
  void SetUp() override { ResetProfileState(); }
  void StartOn(int port) {
    StartClient("http://127.0.0.1:" + std::to_string(port) + "/", kTestSecret);
    MakeProfiles({"ANNA", "BEN"});
    // Scores and ranks are non-zero and differ between the two profiles, so a reset or a swap
    // would show.
    ProfileAt(0).PlayerScore = 10;
    ProfileAt(0).GlobalRank = 5;
    ProfileAt(1).PlayerScore = 20;
    ProfileAt(1).GlobalRank = 6;
  }
  // The upload, a top list and a rank batch of two, and every one of them over.
  void RunEveryRequest(int expectedLines) {
    // With two profiles in the rank batch this makes four requests: 1 upload, 1 top list and 2
    // ranks.
    OnlineHighscoreManager::AddNewHighscore("ANNA", 1500);
    client->UpdateHighscore();
    client->UpdateLocalStats();
    ASSERT_TRUE(StepUntilAnswered(game, [&] {
      return static_cast<int>(game.log().errors().size()) >= expectedLines &&
             game.log().Has("Finished Downloading Info for all profiles");
    })) << ::testing::PrintToString(game.log().texts());
    // The wait also accepts more lines than expected; these extra frames give a surplus one time
    // to appear before a test counts exactly four.
    game.Step(5);
  }
  void ExpectProfilesUnchanged() {
    EXPECT_EQ(ProfileAt(0).PlayerScore, 10.0f);
    EXPECT_EQ(ProfileAt(0).GlobalRank, 5);
    EXPECT_EQ(ProfileAt(1).PlayerScore, 20.0f);
    EXPECT_EQ(ProfileAt(1).GlobalRank, 6);
  }
};

TEST_F(BadNetwork, AServerThatIsDownCostsOneErrorLinePerRequestAndChangesNothing) {
  StartOn(FreeLoopbackPort());  // nothing listens there: refused at once
  RunEveryRequest(4);
  EXPECT_EQ(game.log().errors().size(), 4u);
  EXPECT_THAT(game.log().errors(), Each(StartsWith("Error: ")));
  EXPECT_FALSE(client->FinishedUploading);
  EXPECT_FALSE(client->HighscoresList);
  EXPECT_TRUE(client->FinishedUpdatingLocal) << "the first failure ends the batch";
  ExpectProfilesUnchanged();
}

TEST_F(BadNetwork, AServerThatNeverAnswersEndsInOneTimeOutErrorPerRequest) {
  // Installed before the client is started. The kernel completes each connection, so it is the
  // total limit of one second, not the connect limit, that ends these requests.
  net::InstallCurlHttpClient(game.engine(), net::HttpTimeouts{.connectSeconds = 1, .totalSeconds = 1});
  SilentServer silent;
  StartOn(silent.port());
  RunEveryRequest(4);
  EXPECT_EQ(game.log().errors().size(), 4u);
  EXPECT_THAT(game.log().errors(), Each(StartsWith("Error: ")));
  EXPECT_FALSE(client->FinishedUploading);
  ExpectProfilesUnchanged();
}

TEST_F(BadNetwork, AServerThatAnswersGarbageChangesNoProfile) {
  GarbageServer garbage;
  StartOn(garbage.port());
  // With 0 no error line is required, and the wait ends on the batch's closing message alone.
  RunEveryRequest(0);
  // The upload's answer is not read, so it counts as done; the rank answers are unreadable.
  EXPECT_TRUE(game.log().Has("Upload Successful for ABC|ANNA"));
  // Other error lines may appear here; only the form a failed request takes, beginning with
  // "Error: ", may not.
  EXPECT_THAT(game.log().errors(), Each(::testing::Not(StartsWith("Error: "))));
  ExpectProfilesUnchanged();
  ASSERT_TRUE(client->HighscoresList);
  EXPECT_EQ(client->HighscoresList->size(), 2u) << "pieces paired as they come, none of them stopping the parse";
}

}  // namespace
}  // namespace snail::test
