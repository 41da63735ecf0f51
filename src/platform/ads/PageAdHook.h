// The browser page's side of ads, for the browser build: the page that hosts the game may bring an
// ad network of its own behind a small JavaScript hook, which the web backend reaches for us:
//
//   window.snailraceAds = {
//     // optional: called once, before anything else
//     init(gameId, testMode) {},
//     // true when an ad of the placement can be shown now
//     ready(placementId) { return true; },
//     // shows it; the promise resolves when the player is back in the game: with "closed", or
//     // with "failed" (a rejection counts as failed too) when nothing could be shown
//     show(placementId) { return Promise.resolve("closed"); },
//   };
//
// A page without the hook gets the game's own house ads.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace snail {

class PageAdHook {
 public:
  enum class Outcome { Closed, Failed };
  virtual ~PageAdHook() = default;
  // The page defines window.snailraceAds with ready and show.
  virtual bool available() = 0;
  virtual void Init(const std::string& gameId, bool testMode) = 0;
  virtual bool Ready(const std::string& placementId) = 0;
  // Starts the page's ad. `done` is called once, from a later frame on the frame loop's thread.
  virtual void Show(const std::string& placementId, std::function<void(Outcome)> done) = 0;
};

// The hook of the page the game runs in. Outside the browser there is no page: a stub that is
// never available (the browser build's backend brings the real one).
std::unique_ptr<PageAdHook> MakePageAdHook();

}  // namespace snail
