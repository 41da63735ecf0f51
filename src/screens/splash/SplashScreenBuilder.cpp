// The splash screen's layout.
#include "screens/splash/SplashScreenBuilder.h"

#include <string>

#include "art/screens/MenuArt.h"
#include "common/SnailColor.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/LayoutKit.h"
#include "screens/kit/MenuFrame.h"
#include "screens/splash/SplashIntro.h"
#include "screens/splash/SplashScreen.h"

namespace snail {

namespace L = SplashLayout;

// The clip keeps the time, SplashScreen watches it to know when to leave, and SplashIntro moves
// the pieces made here. The letters are built at their resting places because SplashIntro::Start
// records those as the ends of their falls.
void BuildSplashScreen() {
  // The menu frame without the audio manager: the first one is made on the home screen, after the
  // splash has written the first-run volumes it reads.
  const MenuView view = BuildMenuFrame(MenuFrameParts::kNoAudio);

  GameObject& intro = CreateGameObject("Intro");
  Clip& clip = intro.AddComponent<Clip>(
      ClipAsset::Blank("splash intro", L::kIntroFramesPerSecond, static_cast<FrameNumber>(L::kIntroFrames)));
  // The hand-over waits for the clip to stop, so it must not loop. Its 80 frames at 30 per second
  // last 2.67 s, just longer than the falcon's pass, which ends at 1.4 + 1.1 = 2.5 s; a later
  // piece needs more frames.
  clip.SetWrapMode(Clip::WrapMode::Once);
  clip.Play();
  intro.AddComponent<SplashScreen>().IntroMovieClip = &clip;
  auto& pieces = intro.AddComponent<SplashIntro>();

  const std::string title = L::kTitle;
  float titleWidth = 0;
  // The first pass only measures, so the second can start from the left end. SNAILRACE adds up to
  // 5.42 letter sizes, 704.6 units, plus nine gaps of 10: 794.6, which puts the left end at
  // -397.3.
  for (char c : title) titleWidth += L::LetterWidth(c) * L::kLetterSize + L::kLetterGap;
  float left = -titleWidth / 2;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const float width = L::LetterWidth(title[i]) * L::kLetterSize;
    // Labels are placed by their middle, hence the half width: the first S is 78 wide and stands
    // at -397.3 + 39 = -358.3.
    TextLabel& letter = AddLabel("Letter" + std::to_string(i), std::string(1, title[i]), {left + width / 2, L::kTitleY},
                                 L::kLetterSize);
    left += width + L::kLetterGap;
    // The player colours, one per letter, on the white title.
    letter.SetColor(SnailColor::GetColor(static_cast<int>(i % SnailColor::kCount)));
    pieces.letters.emplace_back(&letter.gameObject());
  }
  // These ends replace the component's defaults, so the racer and the shadow start and finish
  // outside the view whatever its width.
  const float reach = view.width / 2 + L::kRacerMargin;
  pieces.racerFrom = -reach;
  pieces.racerTo = reach;
  pieces.falconFrom = reach;
  pieces.falconTo = -reach;
  pieces.racer = &AddMenuSnail("Racer", {-reach, L::kRacerY}, L::kRacerScale,
                               SnailColor::GetColor(SnailColorType::Orange), "forward ");
  AddMenuTrack(view, L::kTrackY);
  for (int i = 0; i < L::kDustPuffs; ++i) {
    // Each puff stands in the middle of one of nine equal slices of the view: at a width of 1800
    // the first is at -800 and the next at -600.
    const float x = -view.width / 2 + view.width * (static_cast<float>(i) + 0.5f) / L::kDustPuffs;
    GameObject& puff = Place("Dust" + std::to_string(i), {x, L::kDustY});
    pieces.dust.emplace_back(&AddSprite(puff, MenuArt::DustPuff(), "Default", L::kDustOrder));
  }
  // Only the height matters for later: SplashIntro::Start keeps it, while Show works out x from
  // the falcon's own ends.
  GameObject& falcon = Place("FalconShadow", {reach, L::kFalconY});
  AddSprite(falcon, MenuArt::FalconShadow(), "Background", L::kFalconOrder);
  pieces.falconShadow = &falcon;
}

}  // namespace snail
