// The engine's sound output: source bookkeeping shared by every backend.
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace snail {

AudioOutput::AudioOutput(Engine& engine) : engine_(engine) {}

AudioOutput::~AudioOutput() {
  // Sources outlive an output only when a test replaces it; they must not call into a dead one.
  for (AudioSource* source : sources_) source->output_ = nullptr;
}

AudioOutput& AudioOutput::Current() { return Engine::Current().System<AudioOutput>(); }

void AudioOutput::BeginFrame() {
  const double elapsed = engine_.clock().deltaTime;
  for (AudioSource* source : sources_) source->Advance(elapsed);
}

void AudioOutput::EndFrame() {
  Present();
  frameStarts_.clear();
}

void AudioOutput::Present() {
  const double now = engine_.clock().time;
  std::erase_if(unheardOneShots_, [now](const PlaybackEvent& e) { return now - e.time > kLateOneShotSeconds; });
  for (const PlaybackEvent& e : frameStarts_)
    if (e.oneShot) unheardOneShots_.push_back(e);
}

void AudioOutput::TakeOver(AudioOutput& previous) {
  if (&previous == this) return;
  // What the silent output let pass just before the device opened is heard late rather than lost.
  const double now = engine_.clock().time;
  for (PlaybackEvent& e : previous.unheardOneShots_)
    if (now - e.time <= kLateOneShotSeconds) frameStarts_.push_back(std::move(e));
  previous.unheardOneShots_.clear();
  for (AudioSource* source : previous.sources_) {
    source->output_ = this;
    sources_.push_back(source);
  }
  previous.sources_.clear();
  // Starts of this frame not yet presented are heard on the new device.
  frameStarts_.insert(frameStarts_.end(), previous.frameStarts_.begin(), previous.frameStarts_.end());
  previous.frameStarts_.clear();
}

void AudioOutput::SilenceInPlaceOf(AudioOutput& device) {
  Engine& engine = device.engine_;
  auto silent = std::make_unique<AudioOutput>(engine);
  silent->TakeOver(device);
  engine.InstallSystem<AudioOutput>(std::move(silent));
}

void AudioOutput::Register(AudioSource& source) {
  if (source.output_ == this) return;
  source.output_ = this;
  sources_.push_back(&source);
}

void AudioOutput::Unregister(AudioSource& source) {
  auto it = std::find(sources_.begin(), sources_.end(), &source);
  if (it == sources_.end()) return;
  SourceRemoved(source);
  sources_.erase(it);
  source.output_ = nullptr;
}

void AudioOutput::Record(PlaybackEvent event) {
  Started(event);
  frameStarts_.push_back(std::move(event));
}

}  // namespace snail
