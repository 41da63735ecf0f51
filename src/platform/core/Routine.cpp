// Routines: the coroutine promise and the runner that resumes them in start order.
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace snail {

// Runs coroutines cooperatively. Launch enters a coroutine in the runner's list and runs it at
// once to its first wait; each await_transform notes in the promise what is waited for, and
// ResumeAll later resumes the entries for which IsReady holds. Finish frees the coroutine frame
// and wakes the routine that awaited it. Entries are looked up again by id after running foreign
// code, because the vector may have grown and moved.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::done() const { return runner_ == nullptr || !runner_->IsAlive(id_); }

// --- promise ---------------------------------------------------------------------------------

bool Routine::promise_type::Awaiter::await_ready() const noexcept {
  // A routine killed while running must suspend here even if its wait is already met; ResumeEntry
  // then gets control back and finishes it.
  if (promise->runner) {
    const auto* e = promise->runner->Find(promise->id);
    if (e && e->killed) return false;
  }
  return ready;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(wait::Seconds w) {
  kind = WaitKind::Seconds;
  resumeAt = runner->now() + w.seconds;
  sinceFrame = runner->frame();
  return {this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(wait::Frame) {
  kind = WaitKind::Frame;
  sinceFrame = runner->frame();
  return {this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(wait::Until w) {
  // A condition that already holds costs no frame: the routine goes on without suspending.
  if (w.condition()) return {this, true};
  kind = WaitKind::Until;
  condition = std::move(w.condition);
  return {this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(wait::WhileTrue w) {
  if (!w.condition()) return {this, true};
  kind = WaitKind::WhileTrue;
  condition = std::move(w.condition);
  return {this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
  Handle h = nested.Release();
  if (!h) return {this, true};
  const auto* self = runner->Find(id);
  // The child runs to its first wait inside this call. If it ends there, the handle below is
  // already done and the parent continues without suspending.
  std::uint64_t child = runner->Launch(self ? self->owner : nullptr, h);
  return await_transform(RoutineHandle(runner, child));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle started) {
  if (started.done()) return {this, true};
  kind = WaitKind::Routine;
  awaited = started.id();
  sinceFrame = runner->frame();
  // Only the first waiter is recorded and woken directly by Finish; others find out through
  // IsReady when a pass reaches them.
  if (auto* e = runner->Find(awaited); e && e->waiter == 0) e->waiter = id;
  return {this, false};
}

// --- runner ----------------------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
  // Entries stay sorted by id: they are appended in start order and compaction keeps the order.
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
  return const_cast<RoutineRunner*>(this)->Find(id);
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint64_t id = Launch(owner, h);
  Compact();
  return {this, id};
}

std::uint64_t RoutineRunner::Launch(const Component* owner, Routine::Handle h) {
  std::uint64_t id = nextId_++;
  h.promise().runner = this;
  h.promise().id = id;
  // The entry must exist before the resume, since the coroutine's awaits look themselves up by id.
  entries_.push_back(Entry{id, owner, h});
  ResumeEntry(id);
  return id;
}

void RoutineRunner::ResumeEntry(std::uint64_t id) {
  Entry* e = Find(id);
  if (!e || e->finished) return;
  if (e->killed) {
    Finish(*e);
    return;
  }
  Routine::Handle h = e->handle;
  e->running = true;
  // Clears the previous wait, so a coroutine that suspends without setting a new one counts as
  // ready.
  h.promise().kind = Routine::promise_type::WaitKind::None;
  ++depth_;
  h.resume();
  --depth_;
  e = Find(id);  // the resume may have started routines and moved the entries
  e->running = false;
  if (e->killed || h.done()) Finish(*e);
}

void RoutineRunner::Finish(Entry& entry) {
  // Copied up front: the log call below reaches sinks, which may start routines and move the
  // entry.
  const std::uint64_t id = entry.id;
  const std::uint64_t waiter = entry.waiter;
  Routine::Handle h = entry.handle;
  const bool endedByItself = h.done() && !entry.killed;
  // The exception lives in the promise, so it has to be taken out before the frame is destroyed.
  std::exception_ptr error = h.promise().error;
  // Set before destroy(), which runs destructors of the coroutine's locals; a Stop for this id
  // from there returns early.
  entry.finished = true;
  entry.handle = nullptr;
  h.destroy();

  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("A routine ended with an error: ") + ex.what());
    } catch (...) {
      Log::Error("A routine ended with an unknown error");
    }
  }
  // The routine that awaited this one goes on in the same pass.
  if (endedByItself && waiter != 0) {
    // The waiter may have been stopped, or may be running or waiting for something else by now, so
    // its state is checked again. After a kill it is not woken here but by a later IsReady check.
    const Entry* w = Find(waiter);
    if (w && !w->finished && !w->running && w->handle.promise().kind == Routine::promise_type::WaitKind::Routine &&
        w->handle.promise().awaited == id)
      ResumeEntry(waiter);
  }
}

bool RoutineRunner::IsReady(const Entry& e) const {
  using Kind = Routine::promise_type::WaitKind;
  const auto& p = e.handle.promise();
  switch (p.kind) {
    case Kind::None:
      return true;
    case Kind::Frame:
      return frame_ > p.sinceFrame;
    // The frame test makes even a wait of 0 seconds last until a later frame.
    case Kind::Seconds:
      // A small tolerance so that 0.5 s at 60 frames per second is exactly 30 frames.
      return frame_ > p.sinceFrame && now_ + 1e-7 >= p.resumeAt;
    case Kind::Until:
      return p.condition();
    case Kind::WhileTrue:
      return !p.condition();
    case Kind::Routine:
      return !IsAlive(p.awaited);
  }
  return true;
}

void RoutineRunner::ResumeAll(double now, std::int64_t frame) {
  SetClock(now, frame);
  // Routines started during this pass ran to their first wait already; they wait for the next pass.
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  for (const auto& e : entries_)
    if (!e.finished) ids.push_back(e.id);
  // If routine 1 awaits routine 2, this pass skips 1, resumes 2, and Finish resumes 1 once 2 ends.
  for (std::uint64_t id : ids) {
    Entry* e = Find(id);
    if (!e || e->finished || e->running) continue;
    if (e->killed) {
      Finish(*e);
      continue;
    }
    if (IsReady(*e)) ResumeEntry(id);
  }
  Compact();
}

void RoutineRunner::Stop(std::uint64_t id) {
  Entry* e = Find(id);
  if (!e || e->finished) return;
  e->killed = true;
  // A running coroutine's frame cannot be destroyed under it, as when a routine stops itself; the
  // killed flag makes ResumeEntry finish it once it suspends.
  if (!e->running) Finish(*e);
  Compact();
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
  // Ids are gathered first because Stop may compact entries_, which would break a loop over it.
  std::vector<std::uint64_t> ids;
  for (const auto& e : entries_)
    if (e.owner == owner && !e.finished) ids.push_back(e.id);
  for (std::uint64_t id : ids) Stop(id);
}

bool RoutineRunner::IsAlive(std::uint64_t id) const {
  const Entry* e = Find(id);
  return e && !e->finished;
}

std::size_t RoutineRunner::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

void RoutineRunner::Compact() {
  // While a resume is on the stack, ResumeEntry still expects to find its entry afterwards, so
  // finished entries stay until the outermost one returns.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

}  // namespace snail
