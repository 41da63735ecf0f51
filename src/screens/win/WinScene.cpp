// The win screen.
#include "screens/win/WinScene.h"

#include <string>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "common/Activator.h"
#include "common/ScreenNumber.h"
#include "common/SnailColor.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"

namespace snail {

namespace {
// "#1E1E1EC1": the computer's dark grey, a little see-through.
constexpr Color kComputerColor{30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 193 / 255.0f};
}  // namespace

// Fills the win screen from the race result held in PrefsManager's statics and leaves it after a
// fixed wait. Start settles the two profiles first (a friend race, a computer win or a player's
// win), because the tints, the labels and the way out depend on them. SetAIProfile also sets
// aiColor, which the tints read, and isAIInScene, by which BackToVS picks the next screen.
void WinScene::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(MusicPlayer::MusicTrack::Winning);
  const std::int32_t winner = PrefsManager::CurrentWinner;
  const std::int32_t loser = PrefsManager::CurrentLoser;
  if (const std::shared_ptr<const Profile>& friendProfile = PrefsManager::RaceFriend) {
    // A race against a friend's phone: the friend stands where the computer would.
    const bool friendWon = winner == Profile::kComputerPlayerID;
    (friendWon ? winningProfile : losingProfile) = *friendProfile;
    (friendWon ? losingProfile : winningProfile) =
        ProfileAt(friendWon ? loser : winner, friendWon ? "loser" : "winner");
  } else if (winner == Profile::kComputerPlayerID) {
    SetAIProfile(winningProfile);
    losingProfile = ProfileAt(loser, "loser");
  } else {
    if (loser == Profile::kComputerPlayerID)
      SetAIProfile(losingProfile);
    else
      losingProfile = ProfileAt(loser, "loser");
    winningProfile = ProfileAt(winner, "winner");
  }
  // In a friend race SetAIProfile has not run and aiColor is still its default, so the profile's
  // own snail colour is taken even if its PlayerID is the computer's.
  auto tint = [&](const Ref<Clip>& clip, const Profile& profile) {
    if (Clip* c = clip.get())
      c->SetColor(profile.PlayerID == Profile::kComputerPlayerID && !PrefsManager::RaceFriend
                      ? aiColor
                      : SnailColor::GetColor(profile.SnailColorIndexNumber),
                  Color::Clear());
  };
  tint(WinnerClip, winningProfile);
  tint(LoserClip, losingProfile);

  SetText(WinningSnailName, winningProfile.Name());
  SetText(LosingSnailName, losingProfile.Name());
  SetText(WinningSnailScore, "SCORE: " + Activator::ScoreToCM(winningProfile.PlayerScore));
  SetText(LosingSnailScore, "SCORE: " + Activator::ScoreToCM(losingProfile.PlayerScore));
  // The computer has no rank, and a profile the board has not ranked yet (ranks start at 1) shows
  // none either.
  auto rank = [](const Profile& profile) {
    // The computer is ruled out by its id, since its profile carries kComputerRank, which is above
    // 0 and would otherwise be shown.
    const bool known = profile.PlayerID != Profile::kComputerPlayerID && profile.GlobalRank > 0;
    return known ? "GLOBAL RANK: " + std::to_string(profile.GlobalRank) : std::string();
  };
  SetText(WinningSnailRank, rank(winningProfile));
  SetText(LosingSnailRank, rank(losingProfile));
  SetText(AddedScoreText, "(+" + numfmt::GroupedTwoDecimals(PrefsManager::PointsAdded) + ")");
  StartCoroutine(BackToVS());
}

void WinScene::SetAIProfile(Profile& ProfileToSet) {
  const bool won = PrefsManager::CurrentWinner == Profile::kComputerPlayerID;
  // CurrentWinner is read here again, so it must still hold this race's result. With 2.5 points
  // added, a computer that won gets 2.5 * 1000 + 10000 = 12500, and one that lost gets 10000.
  const float score =
      won ? static_cast<float>(PrefsManager::PointsAdded) * 1000.0f + kComputerBaseScore : kComputerBaseScore;
  ProfileToSet = Profile(std::string(kComputerName), 0, Profile::kComputerPlayerID, score, kComputerRank);
  isAIInScene = true;
  aiColor = kComputerColor;
}

Profile WinScene::ProfileAt(std::int32_t position, const char* role) {
  // The caller gets a copy, so the win screen's profiles are separate from the list's.
  if (const Profile* profile = PrefsManager::playerProfileList.At(position)) return *profile;
  Log::Error(std::string("Win screen: the ") + role + " " + std::to_string(position) +
             " is not a profile of the list (" + std::to_string(PrefsManager::playerProfileList.Count()) +
             " profiles)");
  return Profile(std::string(), 0, position);
}

void WinScene::SetText(const Ref<TextLabel>& label, std::string text) {
  // A label the layout left unset is passed over, so the screen also works with only some of them.
  if (TextLabel* l = label.get()) l->SetText(std::move(text));
}

Routine WinScene::BackToVS() {
  co_await wait::seconds(kSecondsShown);
  // The ad pacer decides itself whether an ad is due; a game without one still moves on.
  if (AdManager* ads = AdManager::Instance()) ads->ShowAd();
  // A friend race never goes through SetAIProfile, so it leads back to the two-player screen like
  // a race between two local profiles.
  Screens::Load(isAIInScene ? kVersus1PScreen : kVersus2PScreen);
}

}  // namespace snail
