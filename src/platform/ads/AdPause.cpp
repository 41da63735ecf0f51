// Holding the game still under an ad.
#include "platform/ads/AdPause.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace snail {

// Freezes the clock, touches and sound between Begin and End, with active_ making a second Begin,
// or a Hold or End outside that span, do nothing. Hold collects each source it pauses with its
// revision, and End restarts only those whose revision still matches.
void AdPause::Begin(Ref<GameObject> layer) {
  if (active_) return;
  active_ = true;
  layer_ = std::move(layer);
  engine_.clock().paused = true;
  engine_.System<InputSystem>().SetModalLayer(layer_);
  Hold();
}

void AdPause::Hold() {
  if (!active_) return;
  AudioOutput* output = engine_.FindSystem<AudioOutput>();
  if (!output) return;
  // A copy: pausing does not change the list today, but the list is the output's.
  const std::vector<AudioSource*> sources = output->sources();
  for (AudioSource* source : sources) {
    if (!source->isPlaying() || UnderLayer(*source)) continue;
    source->Pause();
    // Read after Pause, so that a change made by the pause itself does not stop End from resuming
    // the source.
    paused_.emplace_back(source, source->revision());
  }
}

void AdPause::End() {
  if (!active_) return;
  active_ = false;
  engine_.clock().paused = false;
  if (auto* input = engine_.FindSystem<InputSystem>()) input->SetModalLayer({});
  for (auto& [ref, revision] : paused_)
    if (AudioSource* source = ref.get(); source && !source->isPlaying() && source->revision() == revision)
      source->Play();
  paused_.clear();
  layer_.reset();
}

bool AdPause::UnderLayer(const AudioSource& source) const {
  const GameObject* layer = layer_.get();
  if (!layer) return false;
  // The walk starts at the source's own object, so a source sitting directly on the layer counts
  // as under it.
  for (const Transform* t = &source.transform(); t; t = t->parent())
    if (&t->gameObject() == layer) return true;
  return false;
}

}  // namespace snail
