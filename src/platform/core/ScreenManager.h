// The table of screens (number, name, builder) and the loading between them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace snail {

class Component;
class Engine;

class ScreenManager {
 public:
  // Creates the screen's objects in layout order; their Awakes run after it returns.
  using Builder = std::function<void()>;

  explicit ScreenManager(Engine& engine) : engine_(engine) {}

  // Each screen is registered once; loading, back navigation and tests all go through this table.
  void Register(int number, std::string name, Builder builder);

  // Requests a load at the end of the frame; the last request of a frame wins. Until then the
  // active screen stays the old one. An unknown screen is logged and ignored.
  void LoadScreen(int number);
  void LoadScreen(std::string_view name);
  // Loads at once (program start, tests): destroys the screen's objects, builds the new one.
  void LoadNow(int number);
  // Called by the engine at the end of the frame.
  void PerformPendingLoad();
  bool hasPendingLoad() const { return pending_.has_value(); }

  int activeScreenNumber() const { return active_; }
  const std::string& activeScreenName() const;
  int screenCount() const { return static_cast<int>(screens_.size()); }
  bool HasScreen(int number) const { return FindScreen(number) != nullptr; }
  std::optional<int> NumberOf(std::string_view name) const;

  // "Screen loaded": called with the new screen's number after its Awakes. A listener whose owner
  // has been destroyed is dropped.
  void AddLoadedListener(Component* owner, std::function<void(int)> listener);

  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  struct Screen {
    int number;
    std::string name;
    Builder build;
  };
  struct Listener {
    Ref<Component> owner;
    bool owned;
    std::function<void(int)> call;
  };
  const Screen* FindScreen(int number) const;

  Engine& engine_;
  std::vector<Screen> screens_;
  std::vector<Listener> listeners_;
  std::optional<int> pending_;
  int active_ = -1;
  bool quit_ = false;
};

// Static access for game code: `Screens::Load(6)`.
class Screens {
 public:
  static void Load(int number);
  static void Load(std::string_view name);
  static int ActiveNumber();
  static const std::string& ActiveName();
  static int Count();
  static void Quit();
};

}  // namespace snail
