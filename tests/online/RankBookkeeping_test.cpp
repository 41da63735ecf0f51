// Batches of rank requests for local profiles, the completion flags, and the race's wait on them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "profiles/UserFile.h"
#include "support/FakeHttpTransport.h"
#include "support/online/OnlineFixture.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Checks how the client turns rank answers into profile data and completion flags. A typical test
// makes profiles, registers answers under the addresses RankUrl builds, starts a batch and steps
// frames until a flag or a log line appears; results are then read from the live profiles and, in
// some tests, from the user file. The flags live on the one client, so a test that runs several
// batches clears them or counts requests from a noted start. The last two tests run the waiting
// routine on an object made for it.
std::string RankUrl(const std::string& name) { return "http://scores.test/GetRank.php?name=ABC%7c" + name; }

// Something for a routine to run on, as the race controller's object is for the wait.
struct RoutineHost : Behaviour<RoutineHost> {};

class RankBookkeeping : public OnlineTest {
 protected:
  net::FakeHttpTransport& fake = net::FakeHttpTransport::Install(game.engine());

  // A snapshot of the three flags, so that one assertion covers the flags that must be raised
  // together with those that must not.
  struct Flags {
    bool downloading, local, winnerAndLoser;
    bool operator==(const Flags&) const = default;
  };
  Flags flags() const {
    return {client->FinishedDownloading, client->FinishedUpdatingLocal, client->FinishedUpdatingWinnerAndLoser};
  }
  void ClearFlags() {
    client->FinishedDownloading = client->FinishedUpdatingLocal = client->FinishedUpdatingWinnerAndLoser = false;
  }
  // The profiles as the user file holds them now.
  static ProfileList Stored() { return UserFile::Read(PrefsManager::UserFilePath()).list; }
};

TEST_F(RankBookkeeping, ARankAnswerNeverLowersTheLocalScoreButAlwaysSetsTheRank) {
  // A stale or reset board, or a server that is simply wrong, must not cost the player a point.
  const struct {
    // Answers read rank|score. With 2000 stored locally, answers of 1000 and 0 leave it at 2000,
    // an equal 2000 makes no difference and 3000.5 replaces it; the rank is taken in all four
    // cases.
    const char* answer;
    float score;
  } cases[] = {{"3|1000", 2000}, {"4|2000", 2000}, {"5|3000.5", 3000.5f}, {"6|0", 2000}};
  for (const auto& c : cases) {
    // Each case starts without a user file, so nothing saved by the case before can pass for this
    // one's result.
    std::filesystem::remove(PrefsManager::UserFilePath());
    MakeProfiles({"ANNA"});
    ProfileAt(0).PlayerScore = 2000;
    // Puts the 2000 into the file as well, so the later read shows what the answer did to a stored
    // score.
    PrefsManager::SaveUserData();
    fake.AnswerBody(RankUrl("ANNA"), c.answer);
    // A flag left over from the case before would end the StepUntil below at once, before this
    // answer was applied.
    ClearFlags();
    client->UpdateLocalStats();
    ASSERT_TRUE(game.StepUntil([&] { return client->FinishedUpdatingLocal; }, 10)) << c.answer;
    game.Step(3);
    EXPECT_EQ(ProfileAt(0).PlayerScore, c.score) << c.answer;
    // The first character of the answer is the rank's digit, so subtracting '0' gives its value;
    // this works for one-digit ranks only.
    EXPECT_EQ(ProfileAt(0).GlobalRank, c.answer[0] - '0') << c.answer;
    EXPECT_EQ(Stored().At(0)->PlayerScore, c.score) << c.answer << ": the user file agrees";
  }
}

TEST_F(RankBookkeeping, RestartDownloadFlagsClearsTheThreeDownloadFlagsOnly) {
  client->FinishedDownloading = client->FinishedUpdatingLocal = client->FinishedUpdatingWinnerAndLoser = true;
  // Raised as well, to show that the reset leaves both of them alone.
  client->FinishedUploading = client->FinishFlag = true;
  client->RestartDownloadFlags();
  EXPECT_EQ(flags(), (Flags{false, false, false}));
  EXPECT_TRUE(client->FinishedUploading);
  EXPECT_TRUE(client->FinishFlag);
}

TEST_F(RankBookkeeping, ARankAnswerSetsTheProfilesRankAndScoreAndTheUserFile) {
  MakeProfiles({"ANNA"});
  fake.AnswerBody(RankUrl("ANNA"), "12|345.5");
  client->UpdateLocalStats();
  ASSERT_TRUE(game.StepUntil([&] { return client->FinishedUpdatingLocal; }, 10));
  // Three more frames pass before the profile and the file are compared, so the check does not
  // depend on the save coming before the flag.
  game.Step(3);
  EXPECT_EQ(ProfileAt(0).GlobalRank, 12);
  EXPECT_EQ(ProfileAt(0).PlayerScore, 345.5f);
  ProfileList stored = Stored();
  ASSERT_EQ(stored.Count(), 1);
  EXPECT_EQ(stored.At(0)->GlobalRank, 12);
  EXPECT_EQ(stored.At(0)->PlayerScore, 345.5f);
  EXPECT_TRUE(game.log().Has("Finished Downloading Info for profile ANNA"));
  EXPECT_TRUE(game.log().Has("Finished Downloading Info for all profiles"));
}

TEST_F(RankBookkeeping, ABatchOfTwoRaisesItsFlagsOnlyAfterTheSecondAnswerWasApplied) {
  MakeProfiles({"ANNA", "BEN"});
  fake.AnswerBody(RankUrl("ANNA"), "1|900", 1);
  // The second answer is held back longer, 5 against 1, which leaves a stretch of frames where
  // only ANNA's has been applied.
  fake.AnswerBody(RankUrl("BEN"), "2|400", 5);
  client->UpdateLocalStats();
  ASSERT_TRUE(game.StepUntil([&] { return ProfileAt(0).GlobalRank == 1; }, 10));
  EXPECT_EQ(flags(), (Flags{false, false, false})) << "one answer of two is not the end";
  ASSERT_TRUE(game.StepUntil([&] { return client->FinishedUpdatingLocal; }, 20));
  EXPECT_EQ(ProfileAt(1).GlobalRank, 2);
  EXPECT_EQ(ProfileAt(1).PlayerScore, 400.0f);
  // A batch over all profiles raises FinishedUpdatingLocal together with FinishedDownloading; the
  // third flag belongs to the winner and loser batch.
  EXPECT_EQ(flags(), (Flags{true, true, false}));
  EXPECT_THAT(fake.requested(), ElementsAre(RankUrl("ANNA"), RankUrl("BEN")));
}

TEST_F(RankBookkeeping, AFailedFirstRequestEndsTheBatchAtOnceAndTheSecondStillUpdatesItsProfile) {
  MakeProfiles({"ANNA", "BEN"});
  // The loser is asked for first, so making ANNA the loser puts the failing request at the head of
  // the batch.
  PrefsManager::CurrentLoser = 0;
  PrefsManager::CurrentWinner = 1;
  fake.AnswerError(RankUrl("ANNA"), "Connection refused");
  fake.AnswerBody(RankUrl("BEN"), "3|99", 3);
  client->UpdateLocalStatsForWinnerAndLoser();
  game.Step();
  EXPECT_THAT(game.log().errors(), ElementsAre("Error: Connection refused"));
  // The failure alone raises both flags of this batch while BEN's answer is still to come. The
  // flags therefore mean that waiting is over, not that both profiles are up to date.
  EXPECT_EQ(flags(), (Flags{true, false, true}));
  // Cleared so that a second raise, on the arrival of BEN's answer, would be seen.
  ClearFlags();
  ASSERT_TRUE(game.StepUntil([&] { return game.log().Has("Finished Downloading Info for all profiles"); }, 20));
  game.Step(3);
  EXPECT_EQ(ProfileAt(1).GlobalRank, 3);
  EXPECT_EQ(ProfileAt(1).PlayerScore, 99.0f);
  EXPECT_EQ(flags(), (Flags{false, false, false})) << "the flags are raised once, by the failure";
}

TEST_F(RankBookkeeping, AnEmptyListOfNamesRaisesNoFlag) {
  MakeProfiles({});
  // With no names there is neither an answer nor a failure to raise a flag, so code waiting on
  // FinishedUpdatingLocal is not released by this call.
  client->UpdateLocalStats();
  game.Step(5);
  EXPECT_EQ(flags(), (Flags{false, false, false}));
  EXPECT_TRUE(fake.requested().empty());
  EXPECT_FALSE(game.log().Has("Finished Downloading Info for all profiles"));
}

TEST_F(RankBookkeeping, UnreadableRankAnswersChangeNothingAndTheBatchGoesOn) {
  // Covers empty text, a missing bar, empty and non-numeric fields, an infinite score and a
  // fractional rank. Both fields have to be readable: 1|y does not even set the rank.
  const std::vector<std::string> answers = {"", "abc", "12", "|", "x|1", "1|y", "1|inf", "1.5|2", "<html>|</html>"};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < answers.size(); ++i) names.push_back("P" + std::to_string(i));
  names.push_back("LAST");
  MakeProfiles(names);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // 50 and 7 occur in none of the answers, so finding them afterwards proves the profile was
    // left untouched.
    ProfileAt(static_cast<int>(i)).PlayerScore = 50;
    ProfileAt(static_cast<int>(i)).GlobalRank = 7;
    fake.AnswerBody(RankUrl(names[i]), answers[i]);
  }
  // A good answer at the end shows that the batch got past the nine before it; the third field is
  // ignored.
  fake.AnswerBody(RankUrl("LAST"), "4|40|extra");
  client->UpdateLocalStats();
  ASSERT_TRUE(game.StepUntil([&] { return client->FinishedUpdatingLocal; }, 200));
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(ProfileAt(static_cast<int>(i)).PlayerScore, 50.0f) << "answer \"" << answers[i] << "\"";
    EXPECT_EQ(ProfileAt(static_cast<int>(i)).GlobalRank, 7) << "answer \"" << answers[i] << "\"";
  }
  EXPECT_EQ(ProfileAt(static_cast<int>(answers.size())).GlobalRank, 4);
  EXPECT_EQ(ProfileAt(static_cast<int>(answers.size())).PlayerScore, 40.0f);
  // Nine answers, one of them empty, give eight errors.
  EXPECT_EQ(game.log().errors().size(), answers.size() - 1) << "each unreadable answer is logged; an empty one is not";
}

TEST_F(RankBookkeeping, TheWinnerAndLoserBatchAsksForTheLoserFirstWithProfileZeroForTheComputer) {
  MakeProfiles({"ANNA", "BEN", "CAT"});
  fake.AnswerUnmatched(net::FakeHttpTransport::Reply{});
  // Profile 0, here ANNA, is asked for in place of the computer. With CAT winning against the
  // computer, the loser's request is ANNA's and the winner's is CAT's. The second and third cases
  // send the same two requests: in one ANNA stands in for the computer, in the other she is the
  // winner herself.
  const struct {
    std::int32_t winner, loser;
    std::vector<std::string> asked;
  } cases[] = {
      {2, Profile::kComputerPlayerID, {RankUrl("ANNA"), RankUrl("CAT")}},
      {Profile::kComputerPlayerID, 1, {RankUrl("BEN"), RankUrl("ANNA")}},
      {0, 1, {RankUrl("BEN"), RankUrl("ANNA")}},
  };
  for (const auto& c : cases) {
    PrefsManager::CurrentWinner = c.winner;
    PrefsManager::CurrentLoser = c.loser;
    // The transport's list grows over all cases, so each one looks only at what was added after
    // this point.
    std::size_t before = fake.requested().size();
    client->UpdateLocalStatsForWinnerAndLoser();
    ASSERT_TRUE(game.StepUntil([&] { return fake.requested().size() == before + 2; }, 20));
    EXPECT_THAT(std::vector<std::string>(fake.requested().begin() + static_cast<long>(before), fake.requested().end()),
                ::testing::ElementsAreArray(c.asked));
    // Lets the batch come to its end, so that its remaining work does not run into the next case.
    game.Step(10);
  }
}

TEST_F(RankBookkeeping, WaitForUpdatingWinnerAndLoserRaisesFinishFlagAtOnceAndEndsAFrameAfterTheUpdate) {
  RoutineHost& race = CreateGameObject("Race").AddComponent<RoutineHost>();
  // Starting a routine runs it up to its first suspension within this call, which is why the flag
  // can be checked before any frame.
  RoutineHandle wait = race.StartCoroutine(OnlineHighscoreManager::WaitForUpdatingWinnerAndLoser());
  EXPECT_TRUE(client->FinishFlag) << "raised on the first step, before any rank came";
  // Lowered by hand, so that finding it raised again proves the routine raised it in the next
  // frame.
  client->FinishFlag = false;
  game.Step();
  EXPECT_TRUE(client->FinishFlag) << "and again every frame";
  client->FinishedUpdatingWinnerAndLoser = true;
  client->FinishFlag = false;
  // The routine raises FinishFlag once more in this frame although the update is already complete;
  // only the frame after it lets the routine finish.
  game.Step();
  EXPECT_TRUE(client->FinishFlag);
  EXPECT_FALSE(wait.done());
  game.Step();
  EXPECT_TRUE(wait.done());
  EXPECT_FALSE(game.log().Has("Timeout happened"));
}

TEST_F(RankBookkeeping, WaitForUpdatingWinnerAndLoserGivesUpAfterFiveThousandSeconds) {
  RoutineHost& race = CreateGameObject("Race").AddComponent<RoutineHost>();
  RoutineHandle wait = race.StartCoroutine(OnlineHighscoreManager::WaitForUpdatingWinnerAndLoser());
  // Ticks of 1,000 seconds stand in for the 300,000 ordinary frames that 5,000 seconds would take.
  // Four of them reach 4,000 seconds, short of the limit; the fifth, below, reaches it.
  for (int i = 0; i < 4; ++i) game.engine().Tick(1000);
  EXPECT_FALSE(game.log().Has("Timeout happened"));
  // Lowered before the deciding tick, so that a raise during the time-out would show.
  client->FinishFlag = false;
  game.engine().Tick(1000);
  EXPECT_TRUE(game.log().Has("Timeout happened"));
  EXPECT_TRUE(wait.done());
  EXPECT_FALSE(client->FinishFlag) << "the time-out leaves the flag alone";
}

}  // namespace
}  // namespace snail::test
