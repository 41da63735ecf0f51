// The house ads.
#include "ads/HouseAdService.h"

#include <cmath>

#include "ads/AdManager.h"
#include "ads/HouseAdCard.h"
#include "art/ads/AdArt.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"

namespace snail {

namespace {

// The card's layout, in units of a view 720 tall around its middle.
namespace L {
// Shows the game's own full-screen ads as a card built from sprites and labels. ShowPlacement
// builds the card, starts the pause and reports the ad as shown; EndFrame then counts the time
// down and swaps the waiting digits for the close button. Touching that button calls Close, which
// destroys the card, ends the pause and reports the ad as closed. The card and its changing parts
// are kept as references between frames.
constexpr const char* kLayer = "Foreground";
constexpr int kOrder = 5000;  // over every screen's own overlay
constexpr Vector2 kBannerAt{0, 308};
constexpr float kBannerTextSize = 30;
constexpr Vector2 kPosterAt{0, 40};
constexpr Vector2 kHeadlineAt{0, -206};
constexpr float kHeadlineSize = 46;
constexpr Vector2 kLineAt{0, -262};
constexpr float kLineSize = 26;
constexpr float kWaitDigitsSize = 34;
constexpr float kTestTextSize = 24;
}  // namespace L

struct PosterWords {
  const char* headline;
  const char* line;
};
constexpr PosterWords kWords[AdArt::kPosterCount] = {
    {"Race a friend on one phone!", "Two snails, two thumbs, one screen: tap 2 PLAYERS"},
    {"Learn every trick in the tutorial!", "Tap on green, hold to charge, let go to hide"},
    {"Climb the global highscores!", "Every win adds to your score, and the world sees it"},
};

const std::string kPlacements[] = {AdService::kDefaultPlacement, AdManager::kAfterWinningPlacement};

}  // namespace

HouseAdService::HouseAdService(Engine& engine) : AdService(engine), pause_(engine) {}

void HouseAdService::RegisterPhases(FramePhases& phases) {
  // After a screen load and before its sound goes out, so a screen that loads behind the card
  // stays quiet.
  phases.On(FramePhase::ScreenLoad, [this] { pause_.Hold(); });
  phases.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
}

// Readiness depends on the name alone: a house ad has nothing to load, so a known placement is
// ready at once.
bool HouseAdService::PlacementReady(const std::string& placementId) {
  for (const std::string& known : kPlacements)
    if (known == placementId) return true;
  return false;
}

void HouseAdService::ShowPlacement(const std::string& placementId) {
  placement_ = placementId;
  shownSeconds_ = 0;
  // Remembered so that EndFrame can leave this frame out of the countdown.
  shownFrame_ = engine().clock().frameCount;
  BuildCard(nextPoster_);
  // Each showing moves on to the next poster, and the modulo wraps back to 0 after the last.
  nextPoster_ = (nextPoster_ + 1) % AdArt::kPosterCount;
  // Needs the new card_, so it has to follow BuildCard.
  pause_.Begin(card_);
  Report(AdResult::Shown, placementId);
}

void HouseAdService::Close() {
  // Without an ad on view there is nothing to end, and no second Closed is reported.
  if (!isShowing()) return;
  if (GameObject* card = card_.get()) engine().world().Destroy(*card);
  card_.reset();
  pause_.End();
  // Reported last, when card_ is already cleared and the pause is over.
  Report(AdResult::Closed, placement_);
}

void HouseAdService::EndFrame() {
  // The delta of the frame the ad appeared in covers time before the card existed, so counting
  // starts one frame later.
  if (!isShowing() || engine().clock().frameCount == shownFrame_) return;
  // Unscaled time keeps the countdown independent of the game's time scale.
  shownSeconds_ += engine().clock().unscaledDeltaTime;
  const float left = kCloseAfterSeconds - shownSeconds_;
  // A hair of slack, so 180 frames of 1/60 s make the 3 seconds.
  if (left <= 1e-4f) {
    if (GameObject* wait = closeWait_.get()) wait->SetActive(false);
    if (GameObject* button = closeButton_.get()) button->SetActive(true);
  } else if (TextLabel* digits = waitDigits_.get()) {
    // Rounds up, so 2.5 seconds left reads 3. The slack absorbs float error: 2.00005 left reads 2
    // rather than 3.
    digits->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-4f))));
  }
}

// Builds the card as one tree under a root object, so destroying the root in Close is enough to
// remove it all. The order given to the helpers is added to kOrder: the backdrop sits at 5000, the
// waiting digits at 5005 and the close button at 5006.
void HouseAdService::BuildCard(int poster) {
  World& world = engine().world();
  auto sprite = [](GameObject& object, PicturePtr picture, int order) -> Sprite& {
    Sprite& s = object.AddComponent<Sprite>(std::move(picture));
    s.SetSortingLayer(L::kLayer);
    s.SetSortingOrder(L::kOrder + order);
    return s;
  };
  auto label = [](GameObject& object, const std::string& text, float size, int order) -> TextLabel& {
    TextLabel& l = object.AddComponent<TextLabel>(text);
    l.SetFontSize(size);
    l.SetSortingLayer(L::kLayer);
    l.SetSortingOrder(L::kOrder + order);
    return l;
  };
  auto child = [&](const char* name, Transform& parent, Vector2 at) -> GameObject& {
    GameObject& object = world.Create(name, &parent);
    object.transform().SetLocalPosition({at.x, at.y, 0});
    return object;
  };

  GameObject& card = world.Create(kCardName);
  // The card has to outlast a screen that loads behind it.
  world.DontDestroyOnLoad(card);
  card_ = &card;
  Transform& root = card.transform();
  auto& placer = card.AddComponent<HouseAdCard>();
  sprite(card, AdArt::Backdrop(), 0);
  // The whole view is the card's: a touch anywhere lands on it, never behind it.
  card.AddComponent<BoxCollider2D>(AdArt::kBackdropSize).SetTrigger(true);

  GameObject& banner = child("AdBanner", root, L::kBannerAt);
  sprite(banner, AdArt::Banner(), 1);
  label(child("AdBannerText", banner.transform(), {0, 0}), "ADVERTISEMENT", L::kBannerTextSize, 2)
      .SetColor({1, 1, 1, 0.9f});

  const PosterWords& words = kWords[poster % AdArt::kPosterCount];
  sprite(child("AdPoster", root, L::kPosterAt), AdArt::Poster(poster), 1);
  label(child("AdHeadline", root, L::kHeadlineAt), words.headline, L::kHeadlineSize, 3)
      .SetColor({1.0f, 0.88f, 0.4f, 1});
  label(child("AdLine", root, L::kLineAt), words.line, L::kLineSize, 3);

  // An empty parent for both the countdown and the button. The placer moves only this object, so
  // the two share one spot and can be swapped without being placed again.
  GameObject& corner = child("AdCloseCorner", root, {});
  GameObject& wait = child("AdCloseWait", corner.transform(), {});
  sprite(wait, AdArt::CloseWait(), 4);
  waitDigits_ = &label(child("AdCloseSeconds", wait.transform(), {0, 0}),
                       std::to_string(static_cast<int>(kCloseAfterSeconds)), L::kWaitDigitsSize, 5);
  closeWait_ = &wait;
  GameObject& button = child(kCloseButtonName, corner.transform(), {});
  sprite(button, AdArt::CloseButton(), 6);
  button.AddComponent<CircleCollider2D>(AdArt::kCloseSize * 0.5f).SetTrigger(true);
  // The callback holds a plain pointer to this service, so the card must not outlive it.
  button.AddComponent<AdCloseButton>().onClose = [this] { Close(); };
  // Stays inactive until EndFrame turns it on when the wait is over.
  button.SetActive(false);
  closeButton_ = &button;
  placer.closeCorner = &corner;

  // Outside test mode testCorner stays unset, and Place skips it.
  if (testMode()) {
    GameObject& tag = child("AdTestTag", root, {});
    sprite(tag, AdArt::TestTag(), 4);
    TextLabel& text = label(child("AdTestText", tag.transform(), {0, 0}), "TEST AD", L::kTestTextSize, 5);
    text.SetColor({0.17f, 0.13f, 0.2f, 1});
    text.SetOutline(false);
    placer.testCorner = &tag;
  }
  // Comes last because Place moves the corners assigned above. Calling it here puts the card over
  // the view at once instead of at its first LateUpdate.
  placer.Place();
}

}  // namespace snail
