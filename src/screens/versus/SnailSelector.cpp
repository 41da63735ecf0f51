// One side of a versus screen.
#include "screens/versus/SnailSelector.h"

#include <array>

#include "common/Activator.h"
#include "common/SnailColor.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"

namespace snail {

// Picks and displays the profile on one card. ChangeSnail moves the position and hands over to
// UpdateSnail, which looks that position up in the shared profile list and writes the helmet
// colour and the labels from it. HideSnail puts the card in its empty state, and isShowingSnail
// reads that state back from the snail object. Nothing here turns a hidden snail on again.
void SnailSelector::ChangeSnail(int Interval) {
  const std::int32_t count = PrefsManager::playerProfileList.Count();
  if (count <= 1) return;
  std::int32_t p = Activator::nfmod(CurrentPlayerNumber + Interval, count);
  CurrentPlayerNumber = p;
  const SnailSelector* other = OtherSnailSelector.get();
  // With three profiles, this side at 0 and the other at 1, a step of +1 lands on 1 and goes on to
  // 2. With two profiles the second step wraps back to 0.
  if (!is1p && other && other->CurrentPlayerNumber == p) {
    p = Activator::nfmod(Interval + p, count);
    CurrentPlayerNumber = p;
  }
  // This changes the selection in memory; VSManager::UpdateSelectedSnailsInPrefs is what has it
  // saved.
  if (MySelectorNumber >= 0 && MySelectorNumber < 2)
    PrefsManager::SelectedProfile[static_cast<std::size_t>(MySelectorNumber)] = p;
  UpdateSnail();
}

void SnailSelector::UpdateSnail() {
  const Profile* profile = PrefsManager::playerProfileList.At(CurrentPlayerNumber);
  if (!profile) return;
  CurrentProfile = *profile;
  if (Clip* helmet = SnailHelmet.get()) helmet->SetColor(SnailColor::GetColor(profile->SnailColorIndexNumber));
  if (TextLabel* name = SnailText.get()) name->SetText(profile->Name());
  // Every label is written on each call, if only with an empty text, so nothing of the previous
  // profile stays on the card.
  const bool scored = profile->PlayerScore > 0;
  if (TextLabel* score = ScoreText.get())
    score->SetText(scored ? numfmt::GroupedTwoDecimals(static_cast<double>(profile->PlayerScore) / 1000.0) : "");
  // Ranks start at 1: a scored profile whose rank the board has not told yet shows none, as an
  // unscored one does.
  const bool ranked = scored && profile->GlobalRank > 0;
  if (TextLabel* rank = GlobalRankText.get()) rank->SetText(ranked ? std::to_string(profile->GlobalRank) : "");
  if (TextLabel* badge = RankBadgeText.get()) badge->SetText(ranked ? "#" : "-");
  if (TextLabel* unscored = UnscoredText.get()) unscored->SetText(scored ? "" : numfmt::GroupedTwoDecimals(0));
}

void SnailSelector::HideSnail() {
  const std::array<GameObject*, 5> objects = {Snail.get(), GlobalRankText ? &GlobalRankText->gameObject() : nullptr,
                                              ScoreText ? &ScoreText->gameObject() : nullptr,
                                              SnailText ? &SnailText->gameObject() : nullptr,
                                              RankBadgeText ? &RankBadgeText->gameObject() : nullptr};
  Activator::Deactivate(objects);
  if (GameObject* details = Details.get()) details->SetActive(false);
  if (GameObject* hint = EmptyHint.get()) hint->SetActive(true);
}

bool SnailSelector::isShowingSnail() const {
  const GameObject* snail = Snail.get();
  return snail && snail->activeInHierarchy();
}

}  // namespace snail
