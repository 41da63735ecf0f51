// The overlay that survives every screen load: the back button drawn over all screens (a quit
// picture on the home screen, none on the win screen), the back key, and the one-player path flag.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Statics.h"
#include "platform/render/Picture.h"

namespace snail {

class GameObject;
class ScreenCanvas;
class Sprite;

class Persistent : public Behaviour<Persistent> {
 public:
  // The object itself once it passed its single-instance check.
  Ref<Persistent> instance;
  Ref<ScreenCanvas> myCanvas;
  // Layout: the back button's sprite, its two pictures and its object.
  Ref<Sprite> BackButtonDrawer;
  PicturePtr BackButtonSprite;
  PicturePtr QuitButtonSprite;
  Ref<GameObject> BackButton;
  // True while the player's path runs through the one-player versus screen (3).
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline bool is1p = false;
  // True while the player's path runs through the room's versus screen (9).
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline bool isRoom = false;
  // The versus screen the player's path runs through.
  static int VersusScreen();
  // Back to how a new game finds it.
  static void ResetStatics() {
    is1p = false;
    isRoom = false;
    live_ = {};
  }
  static inline const bool registered_ = Statics::Register("Persistent", ResetStatics);

  // One step back through the screens; out of the program on the home screen; nothing on the win
  // screen or the splash screen. The room's screens leave the room for home.
  static void Back();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Gives the canvas the screen's camera, and steps back once each time the back key goes down.
  void Update() override;
  void CheckSingleton();

  // The live overlay, if there is one.
  static Persistent* Live() { return live_.get(); }

 private:
  void OnScreenLoaded(int screen);

  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline Ref<Persistent> live_;
  bool listening_ = false;
  bool subscribed_ = false;
};

}  // namespace snail
