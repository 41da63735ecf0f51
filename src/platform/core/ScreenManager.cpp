// The table of screens and the loading between them.
#include "platform/core/ScreenManager.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

// Keeps the screens sorted by number and swaps the world from one to another. A load request is
// checked against the table and held in pending_ until PerformPendingLoad hands it to LoadNow,
// which tears down the old objects, builds the new ones and then calls the listeners. The static
// Screens functions forward to the current engine's manager.
void ScreenManager::Register(int number, std::string name, Builder builder) {
  if (FindScreen(number)) {
    Log::Error("Screen " + std::to_string(number) + " is registered twice");
    return;
  }
  screens_.push_back({number, std::move(name), std::move(builder)});
  std::sort(screens_.begin(), screens_.end(), [](const Screen& a, const Screen& b) { return a.number < b.number; });
}

const ScreenManager::Screen* ScreenManager::FindScreen(int number) const {
  for (const auto& s : screens_)
    if (s.number == number) return &s;
  return nullptr;
}

std::optional<int> ScreenManager::NumberOf(std::string_view name) const {
  // Names are not checked for duplicates; the table is in number order, so if screens 2 and 6
  // share a name this returns 2.
  for (const auto& s : screens_)
    if (s.name == name) return s.number;
  return std::nullopt;
}

const std::string& ScreenManager::activeScreenName() const {
  // The result is a reference, so the no-screen case needs a string that outlives the call.
  static const std::string none;
  const Screen* s = FindScreen(active_);
  return s ? s->name : none;
}

void ScreenManager::LoadScreen(int number) {
  if (!FindScreen(number)) {
    Log::Error("There is no screen " + std::to_string(number));
    return;
  }
  pending_ = number;
}

void ScreenManager::LoadScreen(std::string_view name) {
  if (auto number = NumberOf(name))
    pending_ = *number;
  else
    Log::Error("There is no screen named \"" + std::string(name) + "\"");
}

void ScreenManager::PerformPendingLoad() {
  if (!pending_) return;
  int number = *pending_;
  // Cleared before loading, so a request made while the new screen builds stays pending for the
  // next call instead of being wiped.
  pending_.reset();
  LoadNow(number);
}

void ScreenManager::LoadNow(int number) {
  const Screen* screen = FindScreen(number);
  if (!screen) {
    Log::Error("There is no screen " + std::to_string(number));
    return;
  }
  World& world = engine_.world();
  world.DestroyScreenObjects();
  active_ = number;
  // Holds back the Awakes until EndBuild, so they find the complete screen.
  world.BeginBuild();
  if (screen->build) screen->build();
  world.EndBuild();

  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
  // Calls go through a copy because a listener may add another, which could reallocate listeners_
  // during the loop.
  auto listeners = listeners_;
  for (auto& l : listeners)
    if (!l.owned || l.owner) l.call(number);
}

void ScreenManager::AddLoadedListener(Component* owner, std::function<void(int)> listener) {
  listeners_.push_back({Ref<Component>(owner), owner != nullptr, std::move(listener)});
}

void Screens::Load(int number) { Engine::Current().screens().LoadScreen(number); }
void Screens::Load(std::string_view name) { Engine::Current().screens().LoadScreen(name); }
int Screens::ActiveNumber() { return Engine::Current().screens().activeScreenNumber(); }
const std::string& Screens::ActiveName() { return Engine::Current().screens().activeScreenName(); }
int Screens::Count() { return Engine::Current().screens().screenCount(); }
void Screens::Quit() { Engine::Current().screens().Quit(); }

}  // namespace snail
