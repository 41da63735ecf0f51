// One side of a versus screen: the profile it shows (helmet colour, name, score, rank), stepped
// through the profile list by its two arrows, never the other side's profile on the two-player screen.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/anim/Clip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TextLabel.h"
#include "profiles/Profile.h"

namespace snail {

class SnailSelector : public Behaviour<SnailSelector> {
 public:
  // The position in the profile list of the profile shown.
  std::int32_t CurrentPlayerNumber = 0;
  // --- layout ---
  Ref<SnailSelector> OtherSnailSelector;
  Ref<Clip> SnailHelmet;
  Ref<GameObject> Snail;
  // The profile shown (a copy: the list is replaced by every load).
  std::optional<Profile> CurrentProfile;
  Ref<TextLabel> SnailText;
  Ref<TextLabel> ScoreText;
  Ref<TextLabel> GlobalRankText;
  // The card's "#12" or "-" beside the rank: what a player reads at a glance.
  Ref<TextLabel> RankBadgeText;
  // "0.00" where the score stands while the profile shown has none yet (the score label is empty
  // then), so the card never shows a caption without a value.
  Ref<TextLabel> UnscoredText;
  // What the card shows only with a profile (captions, arrows), and only without one (a hint to make
  // one).
  Ref<GameObject> Details;
  Ref<GameObject> EmptyHint;
  // Its side, given by the versus screen's manager.
  std::int32_t MySelectorNumber = 0;
  bool isInitialized = false;
  bool is1p = false;

  // Steps by Interval through the list (wrapping), past the other side's profile on the
  // two-player screen, and stores the step in the selection.
  void ChangeSnail(int Interval);
  // Shows the profile at CurrentPlayerNumber; a position outside the list changes nothing.
  void UpdateSnail();
  // Hides the snail and its three labels (and the card's captions, showing its hint): the side
  // has no profile.
  void HideSnail();
  // The snail is shown: the side has a profile to race with.
  bool isShowingSnail() const;
};

}  // namespace snail
