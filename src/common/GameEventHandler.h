// An ordered list of parameterless listeners through which one object announces a moment to others.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace snail {

class GameEventHandler {
 public:
  using Callback = std::function<void()>;
  // Identifies one added listener, for RemoveListener.
  using ListenerId = int;

  // Creates the event on first use, then appends the callback. Adding one twice calls it twice.
  ListenerId AddListener(Callback callback);
  // Removes that listener; does nothing if it is not there or no listener was ever added.
  void RemoveListener(ListenerId id);
  void RemoveAllListener();
  // Calls every listener once, in the order they were added; a listener added or removed by a
  // call takes effect from the next Invoke.
  void Invoke();

  bool hasEvent() const { return eventStateHandler != nullptr; }

 private:
  struct Event {
    std::vector<std::pair<ListenerId, Callback>> listeners;
    ListenerId nextId = 1;
  };
  // Null until the first listener is added.
  std::shared_ptr<Event> eventStateHandler;
};

}  // namespace snail
