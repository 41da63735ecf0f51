// The hosting page's ads (window.snailraceAds, see platform/ads/PageAdHook.h) for the browser build.
#include <emscripten.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/PageAdHook.h"

// clang-format off
// A page's hook is its own code: anything it throws counts as "not ready" or "failed", never as
// an error of the game's.
EM_JS(int, snail_page_ads_available, (), {
  var ads = window.snailraceAds;
  return !!ads && typeof ads.ready === "function" && typeof ads.show === "function";
});

EM_JS(void, snail_page_ads_init, (const char* gameId, int testMode), {
  try {
    if (typeof window.snailraceAds.init === "function") window.snailraceAds.init(UTF8ToString(gameId), !!testMode);
  } catch (e) { console.warn("snailraceAds.init: " + e); }
});

EM_JS(int, snail_page_ads_ready, (const char* placementId), {
  try { return window.snailraceAds.ready(UTF8ToString(placementId)) ? 1 : 0; }
  catch (e) { console.warn("snailraceAds.ready: " + e); return 0; }
});

// The outcome comes back through snail_page_ad_ended between two frames (promises settle there),
// once.
EM_JS(void, snail_page_ads_show, (const char* placementId, int token), {
  var placement = UTF8ToString(placementId);
  Promise.resolve().then(function() { return window.snailraceAds.show(placement); }).then(
      function(outcome) { Module._snail_page_ad_ended(token, outcome === "closed" ? 1 : 0); },
      function(e) { console.warn("snailraceAds.show: " + e); Module._snail_page_ad_ended(token, 0); });
});
// clang-format on

namespace snail {

namespace {

using Done = std::function<void(PageAdHook::Outcome)>;

class WebPageAdHook final : public PageAdHook {
 public:
  bool available() override { return snail_page_ads_available() != 0; }
  void Init(const std::string& gameId, bool testMode) override {
    snail_page_ads_init(gameId.c_str(), testMode ? 1 : 0);
  }
  bool Ready(const std::string& placementId) override { return snail_page_ads_ready(placementId.c_str()) != 0; }
  void Show(const std::string& placementId, Done done) override {
    // The page holds the callback's address until its promise settles (a wasm address fits an int).
    auto* waiting = new Done(std::move(done));
    snail_page_ads_show(placementId.c_str(), static_cast<int>(reinterpret_cast<std::intptr_t>(waiting)));
  }
};

}  // namespace

std::unique_ptr<PageAdHook> MakePageAdHook() { return std::make_unique<WebPageAdHook>(); }

}  // namespace snail

extern "C" EMSCRIPTEN_KEEPALIVE void snail_page_ad_ended(int token, int closed) {
  std::unique_ptr<snail::Done> done(reinterpret_cast<snail::Done*>(static_cast<std::intptr_t>(token)));
  (*done)(closed ? snail::PageAdHook::Outcome::Closed : snail::PageAdHook::Outcome::Failed);
}
