// The new profile screen's controller.
#include "screens/newprofile/AnimationManager.h"

#include "audio/AudioManager.h"
#include "common/Activator.h"
#include "common/ScreenNumber.h"
#include "common/SnailColor.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "platform/input/Input.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "screens/widgets/Persistent.h"

namespace snail {

namespace {
// Runs the screen where a player is made: the opening clip, the name panel with its keyboard, the
// colour choice, the sweep that clears both, and the way out. Awake looks up the clips, and Start
// hides all but the opening. Waits are coroutines: CheckAndDisableAnimation swaps one object for
// others when its clip ends, and UpdateNamesLoop copies the typed text into MyName and the labels.
// MyName and SnailColorNumber hold the choice until Save stores it; sweeping_ keeps the panel shut
// during a sweep, and leaving_ lets only the first Save or Back through.
GameObject* ObjectOf(const Ref<TextLabel>& label) { return label ? &label->gameObject() : nullptr; }
}  // namespace

void AnimationManager::Awake() {
  if (AudioManager* audio = AudioManager::Instance()) audio->FadeInSecondAudioSource();
  InitClips();
}

bool AnimationManager::isOpeningActive() const {
  const GameObject* opening = Opening.get();
  return opening && opening->activeSelf();
}

void AnimationManager::InitClips() {
  // An object absent from the layout gives an empty Ref, which is why each later use of a clip
  // tests it first.
  auto clipOf = [](const Ref<GameObject>& object) -> Ref<Clip> {
    return object ? Ref<Clip>(object->GetComponent<Clip>()) : Ref<Clip>();
  };
  OpeningClip = clipOf(Opening);
  MainScreenClip = clipOf(MainScreen);
  NameClip = clipOf(Name);
  LightLoopClip = clipOf(LightLoop);
  DeleteClip = clipOf(Delete);
  ColorsClip = clipOf(Colors);
  BGClip = clipOf(BG);
  EnterNameScreenClip = clipOf(EnterNameScreen);
  ExitNameScreenClip = clipOf(ExitNameScreen);
  SnailClip = clipOf(Snail);
  HelmetClip = clipOf(Helmet);
}

void AnimationManager::Start() {
  screenState_ = ScreenState::Home;
  if (GameObject* big = ObjectOf(BigNameText)) big->SetActive(false);
  Activator::Deactivate(
      std::array{MainScreen, Name, Delete, Colors, BG, EnterNameScreen, ExitNameScreen, CreateButton});
  // The name panel's objects are not in this list: they stay hidden until SetToNameScreen opens
  // the panel.
  StartCoroutine(CheckAndDisableAnimation(Opening, {MainScreen, BG, Colors, Delete, CreateButton}));
}

// Without an object or a clip there is nothing to wait for, and the next objects are shown at
// once. The wait ends only when the clip stops playing, so a clip used here must not loop.
Routine AnimationManager::CheckAndDisableAnimation(Ref<GameObject> object, std::vector<Ref<GameObject>> activateAfter) {
  Ref<Clip> clip = object ? Ref<Clip>(object->GetComponent<Clip>()) : Ref<Clip>();
  while (clip && clip->isPlaying()) co_await wait::frame();
  if (GameObject* o = object.get()) o->SetActive(false);
  Activator::Activate(activateAfter);
  co_await wait::frame();
}

void AnimationManager::SwitchColor(int Skips) {
  // A step of -1 from colour 0 has to land on 7, the last of the eight; the plain % operator would
  // leave -1.
  SnailColorNumber = Activator::nfmod(Skips + SnailColorNumber, SnailColor::kCount);
  // Frames count from 1 and colours from 0, so colour 7 is on frame 8.
  if (Clip* colors = ColorsClip.get()) colors->GotoAndStop(static_cast<FrameNumber>(SnailColorNumber + 1));
  if (Clip* helmet = HelmetClip.get()) helmet->SetColor(SnailColor::GetColor(SnailColorNumber), Color::Clear());
}

void AnimationManager::ResetColor() {
  SnailColorNumber = 0;
  if (Clip* colors = ColorsClip.get()) colors->GotoAndStop(1);
  if (Clip* helmet = HelmetClip.get()) helmet->SetColor(SnailColor::GetColor(0), Color::Clear());
}

void AnimationManager::SetToNameScreen(bool ShouldSet) {
  // The sweep's end hides the panel and starts the screen over: a panel opened under it would be
  // left invisible with the screen in its naming state.
  if (ShouldSet && sweeping_) return;
  screenState_ = ShouldSet ? ScreenState::NameScreen : ScreenState::Home;
  if (GameObject* big = ObjectOf(BigNameText)) big->SetActive(ShouldSet);
  if (ShouldSet)
    OpenNameScreen();
  else
    CloseNameScreen();
}

void AnimationManager::OpenNameScreen() {
  // A panel still closing would be hidden at the end of its closing clip, now the opening one.
  StopCoroutine(closing_);
  closing_ = {};
  Activator::Activate(std::array{EnterNameScreen, Name, ExitNameScreen});
  if (GameObject* create = CreateButton.get()) create->SetActive(false);
  if (Clip* name = NameClip.get()) name->SetSequence("open");
}

void AnimationManager::OnDestroy() {
  // The keyboard comes from ScreenKeyboard::Open and is not part of this object, so one still up
  // when the screen goes has to be finished here.
  if (MyKeyboard && MyKeyboard->active()) MyKeyboard->Finish(true);
}

void AnimationManager::CloseNameScreen() {
  // The panel's field goes, and the keyboard with it; the name typed so far stays.
  if (MyKeyboard && MyKeyboard->active()) {
    // The loop copies the text only once a frame, so it is read once more here, before the
    // keyboard is finished, to keep the last letters typed.
    CleanName();
    SetNames(MyName);
    MyKeyboard->Finish(false);
  }
  if (Clip* name = NameClip.get()) name->SetSequence("closed");
  // The handle is kept so that OpenNameScreen can stop this wait; the empty list means that
  // nothing is shown in the panel's place.
  closing_ = StartCoroutine(CheckAndDisableAnimation(Name, {}));
  if (GameObject* create = CreateButton.get()) create->SetActive(true);
  Activator::Deactivate(std::array{EnterNameScreen, ExitNameScreen});
}

void AnimationManager::TypeInput() {
  ScreenKeyboardOptions options;
  options.type = ScreenKeyboardType::Default;
  options.autocorrection = false;
  options.multiline = false;
  options.secure = false;
  options.alert = false;
  options.placeholder = "Enter Name";
  // The keyboard opens with the present name, so opening the panel again goes on from it instead
  // of starting empty.
  MyKeyboard = &ScreenKeyboard::Open(MyName, options);
  StartCoroutine(UpdateNamesLoop());
  if (Clip* name = NameClip.get()) {
    name->SetSequence(ClipAsset::kDefaultSequence, Clip::SequenceStart::OnNextPlay);
    name->GotoAndStop(kTypingFrame);
  }
}

Routine AnimationManager::UpdateNamesLoop() {
  while (MyKeyboard && !MyKeyboard->done()) {
    CleanName();
    SetNames(MyName);
    co_await wait::frame();
  }
  co_await wait::frame();
}

void AnimationManager::SetNames(const std::string& text) {
  if (TextLabel* big = BigNameText.get()) big->SetText(text);
  if (TextLabel* small = SmallNameText.get()) small->SetText(text);
}

// The order of the steps matters: typed "ab-c 1" is "ABC1" before the word search, so signs
// between letters do not hide a listed word. As only capitals and digits are left by then, an
// entry of kBadWords with small letters would never match.
std::string AnimationManager::CleanedName(std::string_view typed) {
  std::string name;
  for (char c : typed) {
    // Only A–Z and digits stay, whatever the locale; the bytes of other scripts' letters (UTF-8) go
    // like punctuation.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  }
  // A name of exactly kMaxNameLength stays whole; one character more and it is cut to
  // kCutNameLength. Each character kept is one byte, so the cut cannot split one.
  if (name.size() > kMaxNameLength) name.resize(kCutNameLength);
  return WithoutBadWords(std::move(name));
}

std::string AnimationManager::WithoutBadWords(std::string name) {
  for (const auto& [word, replacement] : kBadWords) {
    std::size_t at = name.find(word);
    while (at != std::string::npos) {
      name.replace(at, word.size(), replacement);
      // The search goes on behind the replacement: if a replacement contained its own word,
      // starting from `at` again would find it without end.
      at = name.find(word, at + replacement.size());
    }
  }
  return name;
}

void AnimationManager::CleanName() {
  if (MyKeyboard) MyName = CleanedName(MyKeyboard->text());
}

void AnimationManager::PreventBadWords() { MyName = WithoutBadWords(std::move(MyName)); }

Routine AnimationManager::DeleteButton() {
  // Set before the first wait and cleared once the screen is back in its starting state, so
  // SetToNameScreen refuses to open the panel at any moment between.
  sweeping_ = true;
  Activator::Deactivate(
      std::array<GameObject*, 4>{ObjectOf(BigNameText), ObjectOf(SmallNameText), BG.get(), CreateButton.get()});
  if (Clip* del = DeleteClip.get()) del->GotoAndPlay(del->startFrame());
  if (Clip* light = LightLoopClip.get()) light->SetSequence("laser");
  while (DeleteClip && DeleteClip->isPlaying()) co_await wait::frame();

  if (Clip* del = DeleteClip.get()) del->GotoAndStop(1);
  if (Clip* light = LightLoopClip.get()) light->SetSequence(ClipAsset::kDefaultSequence);
  if (GameObject* opening = Opening.get()) opening->SetActive(true);
  if (Clip* opening = OpeningClip.get()) opening->GotoAndPlay(1);
  Activator::Deactivate(std::array{MainScreen, Name, Delete, Colors, BG, EnterNameScreen, ExitNameScreen});
  // Unlike in Start, the list leaves out CreateButton, which is shown again below without waiting
  // for the opening clip.
  StartCoroutine(CheckAndDisableAnimation(Opening, {MainScreen, BG, Colors, Delete}));
  ResetColor();
  MyName.clear();
  // The labels have been hidden since the sweep began and are emptied before they are shown again,
  // so the old name does not reappear.
  SetNames("");
  Activator::Activate(std::array<GameObject*, 3>{ObjectOf(BigNameText), ObjectOf(SmallNameText), CreateButton.get()});
  sweeping_ = false;
  co_await wait::frame();
  co_await wait::frame();
}

void AnimationManager::LogSelection() const {
  Log::Info("Sel Prof 0: " + std::to_string(PrefsManager::SelectedProfile[0]) +
            " | Sel Prof 1: " + std::to_string(PrefsManager::SelectedProfile[1]));
}

void AnimationManager::Save() {
  // The screen stays up for kLeaveSeconds after a press, and a second press in that time would add
  // the profile twice.
  if (leaving_) return;
  leaving_ = true;
  PrefsManager::NewPlayerProfile(MyName, static_cast<SnailColorType>(SnailColorNumber));
  const std::int32_t slot = SelectedProfiles::CurrentlyCreatingSlot;
  // The new profile is taken to be the last in the list, so with three profiles after the addition
  // its index is 2. A slot other than 0 or 1 leaves the selection as it was.
  if (slot >= 0 && slot < 2)
    PrefsManager::SelectedProfile[static_cast<std::size_t>(slot)] = PrefsManager::playerProfileList.Count() - 1;
  LogSelection();
  StartCoroutine(WaitAndLoadPreviousScene(kLeaveSeconds));
}

void AnimationManager::Back() {
  if (leaving_) return;
  leaving_ = true;
  LogSelection();
  // Save leaves this flag as it is; of the two ways out, only Back clears it here.
  SelectedProfiles::CurrentlyCreatingProfile = false;
  StartCoroutine(WaitAndLoadPreviousScene(kLeaveSeconds));
}

Routine AnimationManager::WaitAndLoadPreviousScene(float SecondsToWait) {
  co_await wait::seconds(SecondsToWait);
  // The target is asked for after the wait, so it is the one that holds when the screen changes,
  // not when the button was pressed.
  Screens::Load(Persistent::VersusScreen());
}

}  // namespace snail
