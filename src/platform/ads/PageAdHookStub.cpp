// Outside the browser there is no page to ask for ads.
#ifndef __EMSCRIPTEN__
#include "platform/ads/PageAdHook.h"

namespace snail {

namespace {
class NoPage final : public PageAdHook {
 public:
  bool available() override { return false; }
  void Init(const std::string& /*gameId*/, bool /*testMode*/) override {}
  bool Ready(const std::string& /*placementId*/) override { return false; }
  void Show(const std::string& /*placementId*/, std::function<void(Outcome)> done) override { done(Outcome::Failed); }
};
}  // namespace

std::unique_ptr<PageAdHook> MakePageAdHook() { return std::make_unique<NoPage>(); }

}  // namespace snail
#endif
