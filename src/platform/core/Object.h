// Base of everything in the object tree that others may refer to weakly (objects and components).
#pragma once

#include <memory>

namespace snail {

// Each Object owns a lifetime token; a Ref holds a weak pointer to it and so reads as empty
// once the object has been destroyed. A copy is a new object with a new token.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) : Object() {}
  // Each object keeps its own token: an assignment copies nothing of Object, so self-assignment is safe.
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Object() = default;

  std::weak_ptr<const char> lifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace snail
