// Routines: work that spans frames, written as C++20 coroutines that co_await a wait.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Coro.h"
#include "platform/core/Ref.h"
#include "platform/core/Wait.h"

namespace snail {

class Component;
class RoutineRunner;
class RoutineHandle;

// The return type of a routine. Move-only; it owns the coroutine frame until it is started with
// Component::StartCoroutine (or awaited by another routine), which hands the frame to the runner.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the frame (to the runner).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_ = nullptr;
};

// A handle to a started routine; reads as done once it has ended for any reason.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
  bool done() const;
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  RoutineRunner* runner_ = nullptr;
  std::uint64_t id_ = 0;
};

struct Routine::promise_type {
  enum class WaitKind { None, Frame, Seconds, Until, WhileTrue, Routine };

  RoutineRunner* runner = nullptr;
  std::uint64_t id = 0;
  WaitKind kind = WaitKind::None;
  double resumeAt = 0;          // for Seconds: the game time at which to go on
  std::int64_t sinceFrame = 0;  // the frame in which the wait began
  std::function<bool()> condition;
  std::uint64_t awaited = 0;  // for Routine: the id waited for
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  // Suspends unless `ready`; a killed routine always suspends so it ends at this wait.
  struct Awaiter {
    promise_type* promise;
    bool ready;
    bool await_ready() const noexcept;
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  Awaiter await_transform(wait::Seconds w);
  Awaiter await_transform(wait::Frame w);
  Awaiter await_transform(wait::Until w);
  Awaiter await_transform(wait::WhileTrue w);
  // Starts the routine on the same owner (it runs at once to its first wait) and goes on when it ends.
  Awaiter await_transform(Routine&& nested);
  // Goes on when the started routine ends.
  Awaiter await_transform(RoutineHandle started);
};

// Runs every started routine of one engine, in start order, once per frame.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait, then keeps it until it ends.
  RoutineHandle Start(Component* owner, Routine routine);
  // One pass: resumes, in start order, every routine (started before the pass) whose wait is over.
  void ResumeAll(double now, std::int64_t frame);
  // Ends the routine; a running one ends at its next wait. Its locals are destroyed.
  void Stop(std::uint64_t id);
  // Ends every routine of the owner.
  void StopAllOwnedBy(const Component* owner);
  bool IsAlive(std::uint64_t id) const;
  std::size_t count() const;

  // The clock routines read when they begin a wait.
  double now() const { return now_; }
  std::int64_t frame() const { return frame_; }
  void SetClock(double now, std::int64_t frame) {
    now_ = now;
    frame_ = frame;
  }

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool killed = false;
    bool finished = false;
    std::uint64_t waiter = 0;  // a routine waiting for this one to end
  };

  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  std::uint64_t Launch(const Component* owner, Routine::Handle h);
  void ResumeEntry(std::uint64_t id);
  void Finish(Entry& e);
  bool IsReady(const Entry& e) const;
  void Compact();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  double now_ = 0;
  std::int64_t frame_ = 0;
  int depth_ = 0;  // nesting of resumes; compaction waits until it is 0

  friend struct Routine::promise_type;
};

}  // namespace snail
