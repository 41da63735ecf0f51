// An ordered list of parameterless listeners.
#include "common/GameEventHandler.h"

#include <algorithm>

namespace snail {

GameEventHandler::ListenerId GameEventHandler::AddListener(Callback callback) {
  if (!eventStateHandler) eventStateHandler = std::make_shared<Event>();
  ListenerId id = eventStateHandler->nextId++;
  eventStateHandler->listeners.emplace_back(id, std::move(callback));
  return id;
}

void GameEventHandler::RemoveListener(ListenerId id) {
  if (!eventStateHandler) return;
  std::erase_if(eventStateHandler->listeners, [id](const auto& l) { return l.first == id; });
}

void GameEventHandler::RemoveAllListener() {
  if (!eventStateHandler) return;
  eventStateHandler->listeners.clear();
}

void GameEventHandler::Invoke() {
  if (!eventStateHandler) return;
  // Walk a copy: a listener may add or remove listeners, or destroy the handler's owner.
  auto event = eventStateHandler;
  auto listeners = event->listeners;
  for (auto& [id, callback] : listeners)
    if (callback) callback();
}

}  // namespace snail
