// The new profile screen's controller: the colour strip, the name panel typed on the screen
// keyboard with its cleaning, the discard button's sweep, and saving or leaving.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/ScreenKeyboard.h"
#include "platform/render/TextLabel.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

class AnimationManager : public Behaviour<AnimationManager>, public ProfileScreenActions {
 public:
  // A typed name keeps at most this many characters; a longer one is cut to kCutNameLength.
  static constexpr std::size_t kMaxNameLength = 20;
  static constexpr std::size_t kCutNameLength = 19;
  // Words a name may not show, each with its harmless stand-in, applied in this order.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kBadWords = {{
      {"BASTARD", "BUSTARD"},
      {"BITCH", "PEACH"},
      {"PUSSY", "KITTY"},
      {"WHORE", "SHORE"},
      {"FUCK", "DUCK"},
      {"SHIT", "SHELL"},
      {"CUNT", "CUTE"},
      {"DICK", "DUCK"},
      {"COCK", "ROCK"},
      {"WANK", "WAVE"},
      {"TWAT", "TWIG"},
      {"SLUT", "SLUG"},
      {"PISS", "KISS"},
      {"CRAP", "CRAB"},
      {"NAZI", "NOODLE"},
      {"FAG", "FIG"},
      {"ASS", "BUN"},
  }};
  // The name panel's frame that stands open for typing.
  static constexpr FrameNumber kTypingFrame = 16;
  static constexpr float kLeaveSeconds = 1;

  std::string MyName;
  Ref<TextLabel> BigNameText;
  Ref<TextLabel> SmallNameText;
  // --- layout: the screen's objects ---
  Ref<GameObject> Opening, MainScreen, Name, LightLoop, Delete, Colors, BG, EnterNameScreen, ExitNameScreen, Snail,
      Helmet, CreateButton;
  // --- their clips, found by InitClips ---
  Ref<Clip> OpeningClip, MainScreenClip, NameClip, LightLoopClip, DeleteClip, ColorsClip, BGClip, EnterNameScreenClip,
      ExitNameScreenClip, SnailClip, HelmetClip;
  std::int32_t SnailColorNumber = 0;
  ScreenKeyboard* MyKeyboard = nullptr;

  // Fades the music's second layer in, then finds the clips.
  void Awake() override;
  // The panel slides in; the controls appear when it has.
  void Start() override;
  // A keyboard still open when the screen goes is closed with it: it has no name field to type into.
  void OnDestroy() override;

  void InitClips();
  // Waits while the object's clip plays, then hides the object and shows the others.
  Routine CheckAndDisableAnimation(Ref<GameObject> object, std::vector<Ref<GameObject>> activateAfter);

  void SwitchColor(int Skips) override;
  void PickColor(int index) override { SwitchColor(index - SnailColorNumber); }
  void ResetColor();

  void SetToNameScreen(bool ShouldSet) override;
  void OpenNameScreen();
  void CloseNameScreen();
  // Opens the screen keyboard on the name and follows it.
  void TypeInput() override;
  Routine UpdateNamesLoop();

  // MyName from the keyboard's text: capitals, letters and digits only, cut, and clean of bad words.
  void CleanName();
  void PreventBadWords();
  // The same steps on any text (what the screen shows for what was typed).
  static std::string CleanedName(std::string_view typed);
  // Each bad word, in the table's order, replaced everywhere in one left-to-right pass that
  // continues after each replacement, so a stand-in is never searched again.
  static std::string WithoutBadWords(std::string name);

  // The discard button: the laser sweeps the card and the screen starts over.
  Routine DeleteButton();

  // Save makes the profile and returns to the versus screen; Back returns without one. The first of
  // them wins: later presses are ignored until the screen has gone.
  void Save() override;
  void Back() override;
  Routine WaitAndLoadPreviousScene(float SecondsToWait);
  bool isLeaving() const { return leaving_; }

  // Home (colour choice) or NameScreen (the name panel open).
  ScreenState myScreenState() const override { return screenState_; }
  bool isOpeningActive() const override;
  void StartDeleteButton() override { StartCoroutine(DeleteButton()); }

 private:
  void LogSelection() const;
  void SetNames(const std::string& text);
  ScreenState screenState_ = ScreenState::Home;
  bool leaving_ = false;
  // The discard button's sweep runs (until the screen has started over).
  bool sweeping_ = false;
  // The routine that hides the name panel once its closing clip ends; reopening stops it.
  RoutineHandle closing_;
};

}  // namespace snail
