// The fake transport that later tests answer the game's requests with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "platform/net/HttpRequest.h"
#include "support/FakeHttpTransport.h"
#include "support/HeadlessGame.h"

namespace snail::net {
namespace {

// The fake is installed in the engine, and HttpRequest::Get then goes to it without naming it. The
// game must be declared first, because the reference below is initialised from its engine.
struct FakeHttpTest : ::testing::Test {
  test::HeadlessGame game;
  FakeHttpTransport& fake = FakeHttpTransport::Install(game.engine());
};

TEST_F(FakeHttpTest, AnswersAUrlWithItsBodyAfterTheChosenNumberOfFrames) {
  // The last argument is the delay in frames: with 3 the request is still open after two steps and
  // done after the third.
  fake.AnswerBody("http://scores/TopScores.php?nrentries=6", "ABC|ANNA\t1500\n", 3);
  HttpRequest request = HttpRequest::Get("http://scores/TopScores.php?nrentries=6");
  game.Step(2);
  EXPECT_FALSE(request.isDone());
  game.Step();
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.text(), "ABC|ANNA\t1500\n");
  EXPECT_EQ(request.status(), 200);
}

TEST_F(FakeHttpTest, AnswersErrorsErrorStatusesAndUnknownUrlsWithAnErrorText) {
  // A transport error has no HTTP answer behind it, so its status is 0. An error status keeps its
  // number and gets an error text made from it.
  fake.AnswerError("http://s/a", "Couldn't resolve host name");
  fake.AnswerStatus("http://s/b", 500, "oops");
  struct Case {
    std::string url;
    std::string error;
    int status;
  };
  // The last address has no rule at all; the fake treats it like a server that can't be reached
  // instead of leaving the request open.
  const Case cases[] = {
      {"http://s/a", "Couldn't resolve host name", 0},
      {"http://s/b", "HTTP 500", 500},
      {"http://s/unknown", "Couldn't connect to server", 0},
  };
  for (const Case& c : cases) {
    HttpRequest request = HttpRequest::Get(c.url);
    // Rules given without a delay are answered within one step.
    game.Step();
    ASSERT_TRUE(request.isDone()) << c.url;
    EXPECT_EQ(request.error(), c.error) << c.url;
    EXPECT_EQ(request.status(), c.status) << c.url;
  }
}

TEST_F(FakeHttpTest, MatchesPrefixesAndLetsTheLatestRuleWin) {
  // A trailing * makes the rule match by prefix; without it the whole address has to be equal.
  fake.AnswerBody("http://s/GetRank.php?*", "1|10");
  fake.AnswerBody("http://s/GetRank.php?name=X%7cB", "2|20");
  HttpRequest a = HttpRequest::Get("http://s/GetRank.php?name=X%7cA");
  HttpRequest b = HttpRequest::Get("http://s/GetRank.php?name=X%7cB");
  // Request b matched both earlier rules and took the newer, exact one. Request c matches all
  // three and takes this prefix rule, so being newer counts for more than being exact.
  fake.AnswerBody("http://s/GetRank.php?*", "3|30");  // rules apply to requests started later
  HttpRequest c = HttpRequest::Get("http://s/GetRank.php?name=X%7cB");
  game.Step();
  EXPECT_EQ(a.text(), "1|10");
  EXPECT_EQ(b.text(), "2|20");
  EXPECT_EQ(c.text(), "3|30");
  // Counting uses the same patterns as the rules: the prefix covers a, b and c, the exact address
  // only a.
  EXPECT_EQ(fake.CountRequested("http://s/GetRank.php?*"), 3);
  EXPECT_EQ(fake.CountRequested("http://s/GetRank.php?name=X%7cA"), 1);
}

TEST_F(FakeHttpTest, ARequestThatIsNeverAnsweredOrIsDroppedStaysOpenWithoutHarm) {
  fake.NeverAnswer("http://s/dead");
  HttpRequest request = HttpRequest::Get("http://s/dead");
  { HttpRequest dropped = HttpRequest::Get("http://s/dead"); }
  // Far more frames than the answers above need, to show that an open request doesn't turn into an
  // error by itself.
  game.Step(600);
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.error(), "");
  // Two requests were started. The one whose handle went out of scope is no longer counted.
  EXPECT_EQ(fake.inFlight(), 1u);
}

// What a routine of the score server client does: start, wait for the answer, then read it.
class Downloader : public Behaviour<Downloader> {
 public:
  // The address is taken by value so that the coroutine owns its text and doesn't depend on the
  // caller's temporary.
  Routine Download(std::string url) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    // Capturing by reference is fine across the wait, because the request lives in the coroutine's
    // frame until the routine ends.
    co_await wait::until([&] { return request.isDone(); });
    answeredInFrame = Time::frameCount();
    body = request.text();
  }
  // Stays -1 until the answer has been read, so a routine that never resumed can't pass for one
  // answered in frame 0.
  std::int64_t answeredInFrame = -1;
  std::string body;
};

TEST_F(FakeHttpTest, ARoutineSeesTheAnswerInTheFrameItArrives) {
  Downloader* downloader = nullptr;
  game.LoadBuiltScreen(50, [&] { downloader = &CreateGameObject("net").AddComponent<Downloader>(); });
  fake.AnswerBody("http://s/TopScores.php?nrentries=6", "rows", 2);
  const std::int64_t start = Time::frameCount();
  downloader->StartCoroutine(downloader->Download("http://s/TopScores.php?nrentries=6"));
  // One step more than the delay of 2, so a routine that woke a frame late would still finish and
  // show a difference of 3.
  game.Step(3);
  EXPECT_EQ(downloader->answeredInFrame - start, 2);
  EXPECT_EQ(downloader->body, "rows");
}

}  // namespace
}  // namespace snail::net
