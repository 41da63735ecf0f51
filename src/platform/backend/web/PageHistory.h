// The browser's back button as the game's back key, with one history entry per screen: a screen the
// game shows by going forward gets an entry of its own; the browser's back steps to the entry below
// and the game takes one step back; a screen shown again that has an entry below is stepped back
// to, so the entries follow the game's own way back rather than every screen ever seen.
#pragma once

namespace snail {

class PageHistory {
 public:
  // `homeScreen`: the browser's back there leaves the page (the game's back would end the game).
  // `passingScreen`: a screen never gone back to (the splash): the next screen takes its entry.
  PageHistory(int homeScreen, int passingScreen);
  // The browser's back presses since the last call, each to be one press of the game's back key.
  int TakeBackPresses();
  // After each frame: the screen now shown. `backSent`: the frame had a press from the browser, so
  // a screen left unchanged (the game's back does nothing there) gets its entry back.
  void Follow(int screen, bool backSent);

 private:
  int shown_ = -1;
};

}  // namespace snail
