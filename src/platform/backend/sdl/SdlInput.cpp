// Turns SDL's window events into the engine's input events.
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace snail {

// Turns SDL key codes and window events into the engine's own. Translate takes one event at a
// time, converts its position to screen pixels and appends the result to the caller's vector; its
// key branch goes through KeyFromSdl. The touch ids, the lane keys and the mouse finger's state
// last between calls and tie an up event to its earlier down, so events must come in the order SDL
// delivers them.
Key KeyFromSdl(int code) {
  // The ranges map by offset, so Key must keep its letters, digits and function keys consecutive:
  // SDLK_c is SDLK_a + 2 and becomes Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's back button arrives as AC_BACK
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

SdlInput::SdlInput(bool devHost, LaneKeyFingers laneKeys) : devHost_(devHost), laneKeys_(std::move(laneKeys)) {}

void SdlInput::Translate(const SDL_Event& e, const Sizes& s, std::vector<InputEvent>& out) {
  // Window coordinates (top-left origin, y down) → screen pixels (bottom-left origin, y up).
  auto fromWindow = [&](int x, int y) {
    // At least 1, so a window reported as 0 wide cannot divide by zero.
    float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(std::max(s.windowWidth, 1));
    float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(std::max(s.windowHeight, 1));
    // The half aims at the pixel's centre. With a 1280x720 window on a 2560x1440 drawable both
    // scales are 2, so the mouse at (0, 0) becomes (1, 1439).
    return Vector2{(static_cast<float>(x) + 0.5f) * sx,
                   static_cast<float>(s.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
  };
  auto fromTouch = [&](float x, float y) {
    // SDL gives touches as fractions of the window, 0 to 1, so the window size plays no part here.
    return Vector2{x * static_cast<float>(s.drawableWidth), (1 - y) * static_cast<float>(s.drawableHeight)};
  };
  switch (e.type) {
    case SDL_FINGERDOWN:
      out.push_back(InputEvent::FingerDown(fingers_.For(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y)));
      break;
    case SDL_FINGERMOTION:
      out.push_back(InputEvent::FingerMove(fingers_.For(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y)));
      break;
    case SDL_FINGERUP:
      out.push_back(InputEvent::FingerUp(fingers_.For(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y)));
      // Released only after the up event is built, which still needs the finger's number.
      fingers_.Release(e.tfinger.fingerId);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch: the touch counts
      // A player's mouse moves count only while the button is held, as a finger has no hover.
      if (devHost_)
        out.push_back(InputEvent::MouseMove(fromWindow(e.motion.x, e.motion.y)));
      else if (mouseFingerDown_)
        out.push_back(InputEvent::FingerMove(kMouseFinger, fromWindow(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 at = fromWindow(e.button.x, e.button.y);
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      // The dev host gets each button; a player's finger follows the left one, and only on a
      // change of state, so a second down or an up without a down adds nothing.
      if (devHost_) {
        out.push_back(down ? InputEvent::MouseDown(at, button) : InputEvent::MouseUp(at, button));
      } else if (button == 0 && down != mouseFingerDown_) {
        // For a player the primary button is a finger, never also a click, so nothing counts twice.
        mouseFingerDown_ = down;
        out.push_back(down ? InputEvent::FingerDown(kMouseFinger, at) : InputEvent::FingerUp(kMouseFinger, at));
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // The key code follows the keyboard layout, not the key's physical place.
      Key k = KeyFromSdl(e.key.keysym.sym);
      if (k == Key::None) break;
      if (down && e.key.repeat) break;  // held keys repeat; the game sees one press
      out.push_back(down ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
      // Runs after the push, so whatever the lane keys append follows the key event itself.
      laneKeys_.OnKey(down, k, out);
      break;
    }
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::Typed(e.text.text));
      break;
    default:
      break;
  }
}

}  // namespace snail
