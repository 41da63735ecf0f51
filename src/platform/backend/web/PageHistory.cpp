// The browser's back button and the page's history entries.
#include "platform/backend/web/PageHistory.h"

#include <emscripten.h>

// clang-format off
// Module.snailHistory: `screens` holds the screen of each of the page's entries (the one it was
// opened with is 0), `at` the entry the game stands on, `screen` the game's screen, `backs` the
// presses not yet taken. Each entry's state is its index, so a popstate says where the browser went.
EM_JS(void, snail_history_watch, (int home, int passing), {
  var h = Module.snailHistory = {screens: [-1], at: 0, screen: -1, backs: 0, home: home, passing: passing};
  history.replaceState({snailrace: 0}, "");
  window.addEventListener("popstate", function(e) {
    var to = e.state && typeof e.state.snailrace === "number" ? e.state.snailrace : -1;
    if (to < 0 || to === h.at) return;  // an entry not of the game's, or the page's own step
    if (to > h.at) {
      // The browser's forward button: the game has no way forward, so the entry goes back.
      history.go(h.at - to);
      return;
    }
    h.at = to;
    if (h.screen === h.home) {
      history.go(-(to + 1));  // out of the page, to what was open before it
      return;
    }
    h.backs++;
  });
});

EM_JS(int, snail_history_take_backs, (), {
  var h = Module.snailHistory;
  var n = h.backs;
  h.backs = 0;
  return n;
});

EM_JS(void, snail_history_shown, (int screen, int backed), {
  var h = Module.snailHistory;
  var changed = screen !== h.screen;
  h.screen = screen;
  if (h.screens[h.at] === screen) return;
  var below = h.at > 0 ? h.screens.lastIndexOf(screen, h.at - 1) : -1;
  if (below >= 0) {
    // Shown again by going forward (the win screen's way on, a saved profile): the entries above
    // it are dropped, so the next back leaves it as the game's back does.
    var from = h.at;
    h.at = below;
    h.screens.length = below + 1;
    history.go(below - from);
  } else if (h.screens[h.at] === -1 || h.screens[h.at] === h.passing || (backed && changed)) {
    // The first screen, the one after the splash, or where the game's back led from the entry above.
    h.screens[h.at] = screen;
  } else {
    // Shown by going forward, or not left by the game's back (the win screen): an entry above.
    h.at++;
    h.screens.length = h.at;
    h.screens.push(screen);
    history.pushState({snailrace: h.at}, "");
  }
});

// clang-format on

namespace snail {

PageHistory::PageHistory(int homeScreen, int passingScreen) { snail_history_watch(homeScreen, passingScreen); }

int PageHistory::TakeBackPresses() { return snail_history_take_backs(); }

void PageHistory::Follow(int screen, bool backSent) {
  if (screen == shown_ && !backSent) return;
  shown_ = screen;
  snail_history_shown(screen, backSent ? 1 : 0);
}

}  // namespace snail
