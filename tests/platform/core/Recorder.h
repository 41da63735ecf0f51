// A test component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace snail::test {

using Journal = std::vector<std::string>;

// Nothing here reacts to a call beyond noting it, so the journal shows the calls alone, in the
// order they came.
class Recorder : public Cloneable<Recorder> {
 public:
  Recorder(Journal* journal, std::string label) : label_(std::move(label)), journal_(journal) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::string label_;
  int value = 0;
  Ref<GameObject> partner;

  void OnCloned(const CloneMap& map) { map.Remap(partner); }

 private:
  // A recorder labelled "a" adds "a.Awake", so entries of several recorders sharing one journal
  // stay distinguishable.
  void Note(const char* call) { journal_->push_back(label_ + "." + call); }
  // Not owned and dereferenced unchecked: it must outlive the recorder, whose OnDestroy still
  // writes to it.
  Journal* journal_;
};

}  // namespace snail::test
