// The page's touch, mouse and key events as the engine's input events.
#include "platform/backend/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/web/CanvasSurface.h"
#include "platform/backend/web/PageKeyboard.h"

// clang-format off
// The whole page full screen, not the canvas alone, so the page's text field for the game's
// keyboard is still shown (and can take the focus) over it; a phone is then held in landscape.
EM_JS(void, snail_page_fullscreen, (), {
  var page = document.documentElement;
  if (document.fullscreenElement || !page.requestFullscreen) return;
  page.requestFullscreen().then(function() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
  }).catch(function() {});
});
// clang-format on

namespace snail {

namespace {
constexpr int kTouchStart = 0, kTouchMove = 1, kTouchEnd = 2, kTouchCancel = 3;
constexpr int kMouseDown = 0, kMouseMove = 1, kMouseUp = 2;

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
  auto* input = static_cast<WebInput*>(user);
  int type = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? kTouchStart
             : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? kTouchMove
             : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? kTouchEnd
                                                       : kTouchCancel;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    input->Touch(type, t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
  }
  return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
  auto* input = static_cast<WebInput*>(user);
  int type = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? kMouseDown
             : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? kMouseUp
                                                     : kMouseMove;
  input->Mouse(type, e->button, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  return EM_TRUE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
  // While the name field has the focus the keys edit it; the game sees its text instead.
  if (PageKeyboard::typing()) return EM_FALSE;
  auto* input = static_cast<WebInput*>(user);
  Key key = KeyFromDomCode(e->code);
  bool modifier = e->ctrlKey || e->metaKey;
  input->KeyEvent(eventType == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->code, e->key, modifier);
  // The browser keeps its own keys (reload, developer tools, ...); the game's are the game's.
  return key != Key::None && !modifier && key != Key::F5 && key != Key::F12;
}
}  // namespace

WebInput::WebInput(const CanvasSurface& canvas, bool devHost, LaneKeyFingers laneKeys)
    : canvas_(canvas), devHost_(devHost), laneKeys_(std::move(laneKeys)) {
  Listen(true);
}

WebInput::~WebInput() { Listen(false); }

void WebInput::Listen(bool on) {
  const char* target = canvas_.selector().c_str();
  void* user = on ? this : nullptr;
  auto touch = on ? OnTouch : nullptr;
  auto mouse = on ? OnMouse : nullptr;
  auto key = on ? OnKey : nullptr;
  emscripten_set_touchstart_callback(target, user, EM_TRUE, touch);
  emscripten_set_touchmove_callback(target, user, EM_TRUE, touch);
  emscripten_set_touchend_callback(target, user, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(target, user, EM_TRUE, touch);
  emscripten_set_mousedown_callback(target, user, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(target, user, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(target, user, EM_TRUE, mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, key);
}

std::vector<InputEvent> WebInput::TakeEvents() {
  std::vector<InputEvent> taken;
  taken.swap(events_);
  return taken;
}

Vector2 WebInput::ToScreen(double x, double y) const {
  double pageWidth = 1, pageHeight = 1;
  canvas_.PageSize(pageWidth, pageHeight);
  int width = 1, height = 1;
  canvas_.DrawableSize(width, height);
  double sx = width / pageWidth, sy = height / pageHeight;
  return Vector2{static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
}

void WebInput::Touch(int type, long identifier, double x, double y) {
  Vector2 at = ToScreen(x, y);
  int finger = fingers_.For(identifier);
  switch (type) {
    case kTouchStart:
      events_.push_back(InputEvent::FingerDown(finger, at));
      break;
    case kTouchMove:
      events_.push_back(InputEvent::FingerMove(finger, at));
      break;
    default:
      // A lifted finger is the gesture after which the browser allows sound, and full screen (a
      // phone's browser bars take a good part of a landscape screen).
      if (type == kTouchEnd && !activated_) {
        activated_ = true;
        snail_page_fullscreen();
      }
      events_.push_back(type == kTouchEnd ? InputEvent::FingerUp(finger, at) : InputEvent::FingerCancel(finger));
      fingers_.Release(identifier);
      break;
  }
}

void WebInput::Mouse(int type, int domButton, double x, double y) {
  Vector2 at = ToScreen(x, y);
  if (type == kMouseUp) activated_ = true;
  // The page numbers buttons 0 primary, 1 middle, 2 secondary; the engine 0, 2, 1.
  int button = domButton == 0 ? 0 : domButton == 2 ? 1 : 2;
  if (type == kMouseMove) {
    if (devHost_)
      events_.push_back(InputEvent::MouseMove(at));
    else if (mouseFingerDown_)
      events_.push_back(InputEvent::FingerMove(kMouseFinger, at));
    return;
  }
  bool down = type == kMouseDown;
  if (devHost_) {
    events_.push_back(down ? InputEvent::MouseDown(at, button) : InputEvent::MouseUp(at, button));
  } else if (button == 0 && down != mouseFingerDown_) {
    // For a player the primary button is a finger, never also a click, so nothing counts twice.
    mouseFingerDown_ = down;
    events_.push_back(down ? InputEvent::FingerDown(kMouseFinger, at) : InputEvent::FingerUp(kMouseFinger, at));
  }
}

void WebInput::KeyEvent(bool down, bool repeat, const char* code, const char* key, bool modifier) {
  if (down) activated_ = true;
  Key k = KeyFromDomCode(code);
  if (down && !modifier) {
    // A key that writes a character: one code point (the page names the others: "Enter", "Shift").
    std::size_t length = std::strlen(key);
    auto starts =
        std::count_if(key, key + length, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    bool oneCharacter = starts == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7F;
    if (oneCharacter) events_.push_back(InputEvent::Typed(key));
  }
  if (k == Key::None || (down && repeat)) return;  // held keys repeat; the game sees one press
  events_.push_back(down ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
  laneKeys_.OnKey(down, k, events_);
}

Key KeyFromDomCode(const std::string& code) {
  auto offset = [](Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); };
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return offset(Key::A, code[3] - 'A');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return offset(Key::Alpha0, code[5] - '0');
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < code.size(); ++i) {
      if (code[i] < '0' || code[i] > '9') return Key::None;
      n = n * 10 + (code[i] - '0');
    }
    return n >= 1 && n <= 12 ? offset(Key::F1, n - 1) : Key::None;
  }
  static constexpr std::pair<const char*, Key> kNamed[] = {
      {"Space", Key::Space},
      {"Enter", Key::Return},
      {"NumpadEnter", Key::Return},
      {"Escape", Key::Escape},
      {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},
      {"Delete", Key::Delete},
      {"ArrowUp", Key::UpArrow},
      {"ArrowDown", Key::DownArrow},
      {"ArrowLeft", Key::LeftArrow},
      {"ArrowRight", Key::RightArrow},
      {"ShiftLeft", Key::LeftShift},
      {"ShiftRight", Key::RightShift},
      {"ControlLeft", Key::LeftControl},
      {"ControlRight", Key::RightControl},
      {"AltLeft", Key::LeftAlt},
      {"AltRight", Key::RightAlt},
  };
  for (const auto& [name, key] : kNamed)
    if (code == name) return key;
  return Key::None;
}

}  // namespace snail
