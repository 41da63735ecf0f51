// A weak handle to an object or component that may be destroyed while others still refer to it.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace snail {

// Reads as empty (get() == nullptr) once its target has been destroyed, never dangles.
// Destroy() takes effect at the end of the frame, so a handle stays valid until then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: reads like a null pointer
  Ref(T* target) : ptr_(target) {  // NOLINT: a pointer converts to its handle
    if (target) life_ = static_cast<const Object*>(target)->lifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool valid() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  // Handles compare by target; two empty handles are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace snail
