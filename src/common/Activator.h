// Helpers many screens share: showing and hiding groups of objects, a floored modulo, score text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace snail {

class Activator {
 public:
  // Sets the object each element belongs to (an object, a component, or a handle to either)
  // active or inactive, in order. Empty elements are skipped.
  template <class Range>
  static void Activate(const Range& objects) {
    for (const auto& o : objects) SetActive(o, true);
  }
  template <class Range>
  static void Deactivate(const Range& objects) {
    for (const auto& o : objects) SetActive(o, false);
  }

  // Floored modulo a − b·⌊a / b⌋ with the quotient in single precision: nfmod(−1, 8) = 7.
  // For b = 0 it gives 0.
  static int nfmod(int a, int b);
  // The text form of a score: thousands, cut (not rounded) to two decimals; "0" for "0.00".
  static std::string ScoreToCM(double Number);
  // The index of the first occurrence, or the length minus 3 when the character does not occur.
  static int FindCharInString(std::string_view myString, char CharToFind);
  static bool IsCharInString(std::string_view myString, char CharToFind);

 private:
  static GameObject* ObjectOf(GameObject* o) { return o; }
  static GameObject* ObjectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }
  template <class T>
  static GameObject* ObjectOf(const Ref<T>& r) {
    return ObjectOf(r.get());
  }
  template <class T>
  static void SetActive(const T& element, bool active) {
    if (GameObject* o = ObjectOf(element)) o->SetActive(active);
  }
};

}  // namespace snail
