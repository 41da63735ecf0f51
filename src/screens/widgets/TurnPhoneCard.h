// The card a portrait window shows over every screen ("turn your phone"): the game is played in
// landscape, so while the window is taller than wide the game waits under the card (its clock and
// sounds held, touches kept off it) and goes on where it stood once the phone is turned.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class AdPause;
class GameObject;

class TurnPhoneCard : public Behaviour<TurnPhoneCard> {
 public:
  static constexpr const char* kText = "turn your phone";
  // Layout: what is shown while the window is portrait.
  Ref<GameObject> Face;

  // One card for the whole game: a later screen's copy removes itself.
  void Awake() override;
  void OnDestroy() override;
  // After the screen's own placing, so the card's decision holds for the frame drawn next.
  void LateUpdate() override;
  bool showing() const { return showing_; }

 private:
  void Show(bool portrait);

  std::shared_ptr<AdPause> pause_;  // made in Awake; shared only so the component can be copied
  bool showing_ = false;
  // Frames the still card is drawn afresh at a new size before its picture is kept.
  static constexpr int kSettlingFrames = 3;
  // The display's size when the still card was last drawn (0 while it is not still), and the
  // frames drawn still at that size.
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
  int stillFrames_ = 0;
};

}  // namespace snail
