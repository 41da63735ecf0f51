// The new profile screen: the one-player path from no profile to a race and back, the name's
// cleaning, and leaving once.
#include <gtest/gtest.h>

#include "common/SnailColor.h"
#include "platform/render/Sprite.h"
#include "screens/newprofile/AnimationManager.h"
#include "screens/newprofile/NewProfileScreenBuilder.h"
#include "screens/versus/SnailSelector.h"
#include "screens/versus/VSManager.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

// Walks through making a profile, from the versus screen's new button to the name, the colour and
// the save, then checks what reached the profile list, the user file and the screens that follow.
// Taps and typed text go through the input path, while results are read from the screen's
// AnimationManager. The waits of 30 or 45 frames matter, as the panel's moves must be over before
// its buttons are used. The NameCleaning tests at the end need no game: they call the static name
// functions directly.
class NewProfileScreen : public ScreenFlow {
 protected:
  // Looked up on each call, since every load of the screen brings a new manager; call it only
  // while that screen is up. The check is an EXPECT because a fatal ASSERT cannot stand in a
  // function that returns a value.
  AnimationManager& manager() {
    auto* found = FindObjectOfType<AnimationManager>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

TEST_F(NewProfileScreen, OnePlayerWithNoProfileMakesOneRacesWinsAndComesBack) {
  Open(kVersus1PScreen);
  EXPECT_EQ(Find("RaceButton"), nullptr);
  Tap("NewButton0");
  ASSERT_TRUE(ReachScreen(kNewProfileScreen));
  EXPECT_TRUE(Persistent::is1p);
  game.Step(45);  // the panel slides in

  // Two steps right from colour 0 give colour 2, the index found in the saved profile below.
  Tap("ColorRight");
  Tap("ColorRight");
  Tap("NameScreen");
  EXPECT_EQ(manager().myScreenState(), ProfileScreenActions::ScreenState::NameScreen);
  Tap("BigNameScreen");
  ASSERT_TRUE(input().keyboard().active());
  Type("abc def!");
  // The keyboard keeps the raw text; only the manager's copy is cleaned, here by dropping the
  // space and the exclamation mark and turning the letters into capitals.
  EXPECT_EQ(input().keyboard().text(), "abc def!");
  EXPECT_EQ(manager().MyName, "ABCDEF");
  EXPECT_EQ(manager().BigNameText->text(), "ABCDEF");
  PressKey(Key::Return);
  game.Step(2);
  Tap("BigSaveButton");
  EXPECT_EQ(manager().myScreenState(), ProfileScreenActions::ScreenState::Home);
  game.Step(30);
  EXPECT_EQ(manager().SmallNameText->text(), "ABCDEF");
  Tap("SaveButton");
  ASSERT_TRUE(ReachScreen(kVersus1PScreen));
  game.Step(45);

  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 1);
  EXPECT_EQ(PrefsManager::playerProfileList.At(0)->Name(), "ABCDEF");
  EXPECT_EQ(PrefsManager::playerProfileList.At(0)->SnailColorIndexNumber, 2);
  auto* versus = FindObjectOfType<VSManager>();
  ASSERT_NE(versus, nullptr);
  EXPECT_EQ(versus->SnailSelectors[0]->SnailText->text(), "ABCDEF");

  Tap("RaceButton");
  ASSERT_TRUE(ReachScreen(kRaceScreen));
  // A failed ASSERT inside WinRace returns only from the helper, so this wrapper is what stops the
  // test itself.
  ASSERT_NO_FATAL_FAILURE(WinRace(0));
  EXPECT_EQ(Find("WinningSnailName")->GetComponent<TextLabel>()->text(), "ABCDEF");
  EXPECT_EQ(Find("LosingSnailName")->GetComponent<TextLabel>()->text(), "SN-AI-L");
  // Read back from the user file; a missing profile would give -1 and fail as well.
  EXPECT_GT(StoredScore(0), 0);
  // Ten seconds later, the versus screen the race came from.
  ASSERT_TRUE(ReachScreen(kVersus1PScreen, 60 * 11));
}

TEST_F(NewProfileScreen, TheFirstSaveOrBackWinsAndLaterPressesAreIgnored) {
  struct Case {
    const char* first;
    const char* second;
    int profiles;
    bool creating;  // the creation flag when the versus screen is reached
  };
  // Saving twice must make one profile, not two; back after a save must not undo it; a save after
  // back must add nothing.
  for (const Case c : {Case{"SaveButton", "SaveButton", 1, false}, Case{"SaveButton", "ProfileBackButton", 1, false},
                       Case{"ProfileBackButton", "SaveButton", 0, false}}) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    // Empties the user file between the cases. Saving only adds to that file, so the first case's
    // profile would otherwise be counted in the second.
    SaveProfiles({});
    Open(kVersus2PScreen);
    Tap("NewButton0");
    ASSERT_TRUE(ReachScreen(kNewProfileScreen));
    game.Step(45);
    Tap(c.first);
    // The second press is made while the screen is still up: Tap fails if it cannot find its
    // button, so leaving must take longer than the first tap.
    Tap(c.second);
    EXPECT_EQ(PrefsManager::playerProfileList.Count(), c.profiles);
    // Save keeps the flag for the versus screen, which consumes it; Back clears it.
    EXPECT_EQ(SelectedProfiles::CurrentlyCreatingProfile, std::string(c.first) == "SaveButton");
    ASSERT_TRUE(ReachScreen(kVersus2PScreen));
    game.Step();
    EXPECT_EQ(SelectedProfiles::CurrentlyCreatingProfile, c.creating);
    // Counted again from the file, so a second press cannot have written a profile that the list
    // in memory does not show.
    PrefsManager::LoadUserData();
    EXPECT_EQ(PrefsManager::playerProfileList.Count(), c.profiles);
  }
}

TEST_F(NewProfileScreen, AnEmptyNameIsGeneratedAndTheDiscardButtonStartsOver) {
  // During the panel's opening the discard button does nothing.
  game.screens().LoadNow(kNewProfileScreen);
  // One frame only, not the usual 45, so that the panel is still opening when the tap comes.
  game.Step();
  TapAt(NewProfileLayout::kDeleteAt);
  EXPECT_FALSE(manager().DeleteClip->isPlaying());
  EXPECT_EQ(manager().LightLoopClip->currentSequence().name, "Default");

  game.Step(45);
  Tap("ColorLeft");  // from colour 0 to 7, the strip's last frame
  EXPECT_EQ(manager().SnailColorNumber, 7);
  // The strip's frames count from 1 and the colours from 0, so colour 7 is frame 8 and colour 0,
  // after the discard, is frame 1.
  EXPECT_EQ(manager().ColorsClip->currentFrame(), 8u);
  EXPECT_EQ(manager().HelmetClip->colorMultiplier(), SnailColor::GetColor(7));
  Tap("DeleteButton");
  EXPECT_EQ(manager().LightLoopClip->currentSequence().name, "laser");
  // The colour is not reset at once but some time after the laser starts; the panel then opens
  // again and needs its 45 frames.
  ASSERT_TRUE(game.StepUntil([&] { return manager().SnailColorNumber == 0; }, 120));
  EXPECT_TRUE(manager().isOpeningActive());
  game.Step(45);
  EXPECT_FALSE(manager().isOpeningActive());
  EXPECT_EQ(manager().ColorsClip->currentFrame(), 1u);

  Tap("NameScreen");
  Tap("BigNameScreen");
  // Nothing in this text is a letter or a digit, so the cleaned name is empty and saving has to
  // generate one.
  Type("!!! ???");
  EXPECT_EQ(manager().MyName, "");
  // OK with the keyboard still open closes it too.
  Tap("BigSaveButton");
  EXPECT_FALSE(input().keyboard().active());
  game.Step(30);
  Tap("SaveButton");
  game.Step();
  EXPECT_TRUE(game.log().Has("Empty Profile Name, Generating"));
  EXPECT_FALSE(input().keyboard().active());
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 1);
  EXPECT_FALSE(PrefsManager::playerProfileList.At(0)->Name().empty());
}

// The name panel opened while the discard sweep runs, or again while it closes: the screen never
// ends up naming with no panel to name on.
TEST_F(NewProfileScreen, ThePanelCannotBeLostUnderTheSweepOrItsOwnClosing) {
  game.screens().LoadNow(kNewProfileScreen);
  game.Step(45);
  Tap("DeleteButton");
  Tap("NameScreen");  // during the sweep: refused
  EXPECT_EQ(manager().myScreenState(), ProfileScreenActions::ScreenState::Home);
  EXPECT_EQ(Find("Name"), nullptr);
  // The sweep ends in the panel's opening, then the controls are back.
  ASSERT_TRUE(game.StepUntil([&] { return manager().isOpeningActive(); }, 240));
  ASSERT_TRUE(game.StepUntil([&] { return !manager().isOpeningActive(); }, 240));
  Tap("ColorRight");
  EXPECT_EQ(manager().SnailColorNumber, 1);

  Tap("NameScreen");
  EXPECT_EQ(manager().myScreenState(), ProfileScreenActions::ScreenState::NameScreen);
  game.Step(15);
  Tap("ExitNameScreen");
  game.Step(2);
  ASSERT_TRUE(manager().NameClip->isPlaying());  // still closing
  Tap("NameScreen");
  game.Step(60);
  EXPECT_EQ(manager().myScreenState(), ProfileScreenActions::ScreenState::NameScreen);
  ASSERT_NE(Find("Name"), nullptr);
  Tap("BigNameScreen");
  EXPECT_TRUE(input().keyboard().active());
}

// The open panel dims the card behind it; a tap on a dot of the strip picks that colour.
TEST_F(NewProfileScreen, TheOpenPanelDimsTheCardAndADotPicksItsColour) {
  game.screens().LoadNow(kNewProfileScreen);
  game.Step(45);
  EXPECT_EQ(Find("NameVeil"), nullptr);
  for (int dot : {5, 0, 7}) {
    Tap("ColorDot" + std::to_string(dot));
    EXPECT_EQ(manager().SnailColorNumber, dot);
    EXPECT_EQ(manager().ColorsClip->currentFrame(), static_cast<FrameNumber>(dot + 1));
    EXPECT_EQ(manager().HelmetClip->colorMultiplier(), SnailColor::GetColor(dot));
  }
  Tap("NameScreen");
  ASSERT_NE(Find("NameVeil"), nullptr);
  const auto* veil = Find("NameVeil")->GetComponent<Sprite>();
  ASSERT_NE(veil, nullptr);
  EXPECT_GT(veil->color().a, 0.5f);
  // Over the card and under the panel.
  EXPECT_LT(veil->sortingOrder(), manager().NameClip->sortingOrder());
  Tap("ExitNameScreen");
  game.Step(30);
  EXPECT_EQ(Find("NameVeil"), nullptr);
}

TEST(NameCleaning, TypedTextBecomesCapitalsAndDigitsCutAndCleanOfBadWords) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Bad words are looked for once the other characters are gone and the letters are capitals:
  // "shit happens" becomes SHITHAPPENS, then SHELLHAPPENS. In "assassin" two matches in a row give
  // BUN and BUN, and IN is left over.
  for (const Case c : {
           Case{"abc def!", "ABCDEF"},
           Case{"abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQRS"},  // 21 letters: the first 19
           Case{"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"},  // 20 stay whole
           Case{"!!! ...", ""},
           Case{"Zoë 42", "ZO42"},
           Case{"shit happens", "SHELLHAPPENS"},
           Case{"assassin", "BUNBUNIN"},  // inside words too, left to right without overlap
           Case{"Fuck Fuck", "DUCKDUCK"},
           Case{"bitchslut", "PEACHSLUG"},
       }) {
    EXPECT_EQ(AnimationManager::CleanedName(c.typed), c.shown) << c.typed;
  }
}

TEST(NameCleaning, EveryStandInIsCleanSoOnePassLeavesNoBadWord) {
  for (const auto& [word, replacement] : AnimationManager::kBadWords) {
    // Since the loop below shows that no replacement holds a listed word, cleaning a replacement
    // leaves it as it is, and this equality means that each word turns into exactly its own
    // replacement.
    EXPECT_EQ(AnimationManager::WithoutBadWords(std::string(word)),
              AnimationManager::WithoutBadWords(std::string(replacement)));
    for (const auto& [other, unused] : AnimationManager::kBadWords)
      EXPECT_EQ(std::string(replacement).find(other), std::string::npos) << replacement << " holds " << other;
  }
}

}  // namespace
}  // namespace snail::test
