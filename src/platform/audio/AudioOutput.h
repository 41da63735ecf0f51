// The engine's sound output: keeps every live audio source's playback running and hands the
// frame's sound to a backend (OpenAL on the desktop; nothing in headless runs).
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace snail {

class AudioSource;
class Engine;

// One start of a sound: a source's Play or a one-shot fired on it.
struct PlaybackEvent {
  Ref<AudioSource> source;  // empty once the source is gone
  AudioClipPtr clip;
  bool oneShot = false;
  float volume = 1.0f;       // the source's volume at the call
  float volumeScale = 1.0f;  // the one-shot's scale (1 for a Play); heard at volume × volumeScale
  float position = 0.0f;     // seconds into the clip where it starts (0 for a one-shot)
  double time = 0.0;         // seconds of game time at the call
};

// An engine system. This class does the bookkeeping every backend shares and plays nothing
// itself; `engine.System<AudioOutput>()` makes such a silent one when no backend installed its
// own. A backend derives from it, is installed with InstallSystem<AudioOutput>() before any source
// is live, and overrides the three hooks:
//
//   Present()      once per frame, after all game code, the frame's destruction and any screen
//                  load. Make the device follow every source in sources(): its clip (upload whole
//                  buffers — AudioClip::samples(), 16-bit interleaved — once per clip and keep
//                  them), playing or not, volume(), loop(); when revision() differs from the last
//                  one seen, stop the voice and restart it at time() if isPlaying(). Then fire
//                  every one-shot of frameStarts() on a free voice at volume × volumeScale and let
//                  it ring out.
//   Started(e)     at the moment of a Play or one-shot call, for backends that react at once
//                  (the headless one records it). Optional.
//   SourceRemoved  a source stopped being live (disabled, deactivated, destroyed): silence and
//                  release its voice now, one-shots may ring out. The source is still valid
//                  during the call and never used by the output afterwards.
//
// Positions are the game's clock, not the device's: at the start of each frame (BeginFrame) every
// playing source runs on by the frame's elapsed time, wrapping when it loops and stopping at the
// end when it does not.
class AudioOutput : public EngineSystem {
 public:
  explicit AudioOutput(Engine& engine);
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() override;

  // The running engine's output.
  static AudioOutput& Current();

  // The live sources, in the order they became live.
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // The starts since the last Present, in call order.
  const std::vector<PlaybackEvent>& frameStarts() const { return frameStarts_; }

  // Takes over the live sources of the output it replaces (a device opened after the game has
  // begun): they play on this one from where their clocks stand, and the one-shots the silent
  // output let pass in the last kLateOneShotSeconds start now. Call before installing it.
  void TakeOver(AudioOutput& previous);
  static constexpr double kLateOneShotSeconds = 0.5;
  // For a backend that closes while the engine runs on: a silent output takes over the device's
  // sources and takes its place, and the device's voices and buffers go.
  static void SilenceInPlaceOf(AudioOutput& device);

  // Sources run on in the frame's AdvanceAudio phase; the frame's starts go out in PresentAudio,
  // after the screen load.
  void BeginFrame();
  void EndFrame();
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::AdvanceAudio, [this] { BeginFrame(); });
    phases.On(FramePhase::PresentAudio, [this] { EndFrame(); });
  }

 protected:
  Engine& engine() const { return engine_; }
  // The silent output hears nothing; it keeps the recent one-shots for a device that opens late.
  virtual void Present();
  virtual void Started(const PlaybackEvent& /*event*/) {}
  virtual void SourceRemoved(AudioSource& /*source*/) {}

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Record(PlaybackEvent event);

  Engine& engine_;
  std::vector<AudioSource*> sources_;
  std::vector<PlaybackEvent> frameStarts_;
  std::vector<PlaybackEvent> unheardOneShots_;  // of the last kLateOneShotSeconds, silent output only
};

}  // namespace snail
