// The running game: clocks, randomness, log, routines, objects, screens and the engine's systems,
// and the frame that ties them together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/ScreenManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace snail {

struct EngineOptions {
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;  // the persistent data directory; empty: none set
  bool devHost = false;           // running on the desktop development host (mouse handlers, cheat keys)
  bool echoLog = true;            // write log lines to standard error as well
  bool verboseLog = false;        // echo debug lines too
};

// One engine runs at a time; the static facades (Time, Random, Log, Screens, the free functions
// below) reach the most recently made one that is still alive.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of `deltaTime` seconds, phase by phase in FramePhase's order (EngineSystem.h): input →
  // HTTP answers → sound and clips move on → physics steps (FixedUpdate, then integration and the
  // trigger events) as the fixed-step accumulator allows → Update → routines → LateUpdate → draw →
  // end of frame: destroy what was queued, then perform a requested screen load; then the sound of
  // the frame goes out and the systems' end-of-frame work runs. Every frame loop (headless, desktop,
  // browser) calls this and nothing else.
  void Tick(float deltaTime);

  Clock& clock() { return clock_; }
  RandomSource& random() { return random_; }
  LogSinks& log() { return log_; }
  RoutineRunner& routines() { return routines_; }
  World& world() { return world_; }
  ScreenManager& screens() { return screens_; }
  const EngineOptions& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  bool devHost() const { return options_.devHost; }

  // The system of type T, made (with this engine) on first use.
  template <class T>
  T& System() {
    for (auto& [type, system] : systems_)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    Join(ref);
    return ref;
  }
  // The system of type T if it has been made, else null.
  template <class T>
  T* FindSystem() {
    for (auto& [type, system] : systems_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
  }
  // Installs a system made elsewhere (a backend's renderer, a test's fake), replacing one of type T.
  template <class T>
  T& InstallSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    for (auto& [type, existing] : systems_)
      if (type == std::type_index(typeid(T))) {
        Leave(*existing);
        existing = std::move(system);
        Join(ref);
        return ref;
      }
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    Join(ref);
    return ref;
  }

 private:
  struct PhaseCall {
    EngineSystem* owner;  // null once the owner has left; the entry is dropped after the frame
    std::function<void()> run;
  };
  class Registrar;

  // The system names its phases (EngineSystem::RegisterPhases).
  void Join(EngineSystem& system);
  // The system's phase calls stop at once.
  void Leave(EngineSystem& system);
  // The phase's own engine work, then the systems' calls.
  void RunPhase(FramePhase phase);

  EngineOptions options_;
  Clock clock_;
  RandomSource random_;
  LogSinks log_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  std::array<std::vector<PhaseCall>, kFramePhaseCount> phaseCalls_;
  bool phaseCallsLeft_ = false;
  RoutineRunner routines_;
  World world_;
  ScreenManager screens_;
  double accumulator_ = 0;
  Engine* previous_ = nullptr;
};

// --- object functions for game code ----------------------------------------------------------

inline GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
  return Engine::Current().world().Create(std::move(name), parent);
}
inline GameObject& CreateTemplate(std::string name, Transform* parent = nullptr) {
  return Engine::Current().world().CreateTemplate(std::move(name), parent);
}
inline GameObject& Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles,
                               Transform* parent = nullptr) {
  return Engine::Current().world().Instantiate(original, position, eulerAngles, parent);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Engine::Current().world().Instantiate(original, parent);
}
inline void Destroy(GameObject& object) { Engine::Current().world().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().world().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().world().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().world().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().world().FindObjectsOfType<T>(includeInactive);
}

}  // namespace snail
