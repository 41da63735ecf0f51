// SDL's window events as the engine's input: touches, the desktop mouse, keys, text and lane keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/LaneKeys.h"
#include "support/HeadlessGame.h"

namespace snail {
namespace {

using Type = InputEvent::Type;

// A 640 × 360 window drawn at 1280 × 720 pixels (a high-density screen).
constexpr SdlInput::Sizes kSizes{640, 360, 1280, 720};

// SDL_Event is a union: motion and button events keep their coordinates in different members, so
// the type decides which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y downwards, not as
// points like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only the keycode is filled in; the scancode stays zero, so the tests cover translation by
// keycode.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Members initialise in declaration order: keys refers into the engine of game, and input's
// callback reads keys, so game must stay first and input last.
struct Fixture {
  // The one laneButton answers for every lane; nullopt stands for a screen without lane buttons.
  // The second callback captures this, so a copied Fixture would still look up keys in the
  // original.
  explicit Fixture(bool devHost, std::optional<Vector2> laneButton = std::nullopt)
      : input(devHost,
              LaneKeyFingers([laneButton](int) { return laneButton; }, [this](Key k) { return keys.LaneOf(k); })) {}
  // Returns the events of this one call only, while input remembers held buttons and finger ids
  // between calls, so the order of calls within a test matters.
  std::vector<InputEvent> Feed(const SDL_Event& e) {
    std::vector<InputEvent> out;
    input.Translate(e, kSizes, out);
    return out;
  }
  test::HeadlessGame game;
  LaneKeys& keys = game.engine().System<LaneKeys>();
  SdlInput input;
};

TEST(SdlInput, TheMouseIsFingerZeroForAPlayerAndNeverAlsoAClick) {
  Fixture f(false);
  auto down = f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, Type::FingerDown);
  EXPECT_EQ(down[0].id, 0);
  // Window points to screen pixels: twice the size, y from the bottom.
  EXPECT_FLOAT_EQ(down[0].position.x, 201);
  // The point's centre is what gets scaled: (100 + 0.5) * 2 = 201 across and (50 + 0.5) * 2 = 101
  // down, which is 619 from the bottom.
  EXPECT_FLOAT_EQ(down[0].position.y, 720 - 101);
  EXPECT_EQ(f.Feed(Mouse(SDL_MOUSEMOTION, 110, 50)).at(0).type, Type::FingerMove);
  EXPECT_EQ(f.Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 50)).at(0).type, Type::FingerUp);
  EXPECT_TRUE(f.Feed(Mouse(SDL_MOUSEMOTION, 120, 50)).empty()) << "a mouse moving with no button down is no finger";
}

TEST(SdlInput, UnderDevTheMouseDrivesTheMouseHandlersOnly) {
  Fixture f(true);
  auto down = f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  // Exactly one event: a finger sent along with the click would make it two.
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, Type::MouseDown);
  EXPECT_EQ(down[0].id, 0);
  EXPECT_EQ(f.Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 50)).at(0).type, Type::MouseUp);
}

TEST(SdlInput, TouchesKeepTheirOwnFingerIdsAndSdlsMouseCopiesOfThemAreDropped) {
  Fixture f(false);
  auto a = f.Feed(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f));
  auto b = f.Feed(Finger(SDL_FINGERDOWN, 7002, 0.75f, 0.5f));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // Ids handed out to touches start at 1, since 0 belongs to the mouse; SDL's own 7001 never
  // reaches the engine.
  EXPECT_EQ(a[0].id, 1);
  EXPECT_EQ(b[0].id, 2);
  // 0.25 of 1280 pixels is 320. Half the height is 360 from either edge, so this touch does not
  // show which way y runs.
  EXPECT_FLOAT_EQ(a[0].position.x, 320);
  EXPECT_FLOAT_EQ(a[0].position.y, 360);
  EXPECT_TRUE(f.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_EQ(f.Feed(Finger(SDL_FINGERMOTION, 7002, 0.8f, 0.5f)).at(0).id, 2);
  // The release still carries id 1 and only then frees it, while 7002 keeps 2.
  EXPECT_EQ(f.Feed(Finger(SDL_FINGERUP, 7001, 0.25f, 0.5f)).at(0).id, 1);
  // A new finger takes the smallest free id again.
  EXPECT_EQ(f.Feed(Finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f)).at(0).id, 1);
}

TEST(SdlInput, LaneKeysTouchTheirLanesButtonWithFingersOfTheirOwn) {
  Fixture f(false, Vector2{300, 200});
  auto down = f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_l));
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].type, Type::KeyDown);
  EXPECT_EQ(down[0].key, Key::L);
  EXPECT_EQ(down[1].type, Type::FingerDown);
  // L is bound to lane 1 by default, and a lane's finger id is kFirstFingerId plus the lane. The
  // button position passes through unscaled, as it is already in screen pixels.
  EXPECT_EQ(down[1].id, LaneKeys::kFirstFingerId + 1);
  EXPECT_EQ(down[1].position, (Vector2{300, 200}));
  EXPECT_TRUE(f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_l, true)).empty()) << "a held key repeats: still one press";
  auto up = f.Feed(KeyEvent(SDL_KEYUP, SDLK_l));
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[1].type, Type::FingerUp);
  EXPECT_EQ(up[1].id, LaneKeys::kFirstFingerId + 1);
  // Bindings are looked up at the key press, so a lane rebound after input was built works at
  // once. Index 1 is the finger, which follows the key event.
  f.keys.SetKey(0, Key::Space);
  EXPECT_EQ(f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE)).at(1).id, LaneKeys::kFirstFingerId);
}

TEST(SdlInput, LaneKeysWithoutAButtonAreJustKeys) {
  Fixture f(false);
  auto down = f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_a));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].key, Key::A);
  // No finger went down for this key, so its release must not send a FingerUp either.
  EXPECT_EQ(f.Feed(KeyEvent(SDL_KEYUP, SDLK_a)).size(), 1u);
}

TEST(SdlInput, EscapeAndAPhonesBackButtonAreTheBackKeyAndTextArrivesAsTyped) {
  Fixture f(false);
  EXPECT_EQ(f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).at(0).key, Key::Escape);
  EXPECT_EQ(f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK)).at(0).key, Key::Escape);
  EXPECT_EQ(f.Feed(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER)).at(0).key, Key::Return);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é!");
  auto typed = f.Feed(text);
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].type, Type::Text);
  EXPECT_EQ(typed[0].text, "é!");
}

}  // namespace
}  // namespace snail
