// The game's named statics: state kept in statics registers its reset where it is declared, and a
// new game resets it all with one call, so no list of them can miss one.
#pragma once

#include <string>
#include <vector>

namespace snail::Statics {

using Reset = void (*)();

// Adds `reset` under `name` (its class's name) and returns true, so that a class registers with
// one member beside its reset:
//   static inline const bool registered_ = Statics::Register("BonusManager", ResetStatics);
// A name registered again keeps its first reset (a header's registration runs in every file that
// includes it).
bool Register(const char* name, Reset reset);
// Runs every registered reset, in the order of their names.
void ResetAll();
// The registered names, in order.
std::vector<std::string> Names();

}  // namespace snail::Statics
