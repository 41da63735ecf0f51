// The game's sound through OpenAL (OpenAL Soft on the desktop, the browser's built-in one on the
// web): voices that follow the engine's audio sources, whole-clip buffers, and a pool of voices for
// one-shots, all under one limiter that keeps the mix at or under −1 dBFS.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MixLimiter.h"

namespace snail {

class OpenAlOutput final : public AudioOutput {
 public:
  // Voices for one-shots that ring out over the sources (the oldest is reused when all are busy).
  static constexpr int kOneShotVoices = 16;

  // Opens the sound device (null: the default one) and installs the output; with no device the
  // engine keeps its silent output, one line says so, and nothing is installed (null).
  static OpenAlOutput* Install(Engine& engine, const char* deviceName = nullptr);
  ~OpenAlOutput() override;

  // Holds every voice where it is (a page gone to the background) and lets them go on. False where
  // the device cannot pause (no ALC_SOFT_pause_device).
  bool PauseDevice(bool paused);

  // For tests: the device's state of a source's voice.
  bool VoicePlaying(const AudioSource& source) const;
  float VoiceGain(const AudioSource& source) const;
  float VoiceOffset(const AudioSource& source) const;
  int oneShotsPlaying() const;
  // The limiter's gain over every voice now (1: the mix is quiet enough as it is).
  float limiterGain() const { return limiter_.gain(); }
  // The PCM the device holds: clips uploaded and their bytes (for the memory report).
  std::size_t buffers() const { return buffers_.size(); }
  std::size_t bufferBytes() const { return bufferBytes_; }

 protected:
  void Present() override;
  void SourceRemoved(AudioSource& source) override;

 private:
  struct Device;
  struct Voice {
    unsigned id = 0;
    const AudioClip* clip = nullptr;
    std::uint32_t revision = ~0u;
    float gain = 1;  // before the limiter
    bool loop = false;
  };
  struct Buffer {
    AudioClipPtr clip;  // kept alive
    unsigned id = 0;
    PeakEnvelope envelope;
  };
  struct OneShot {
    const PeakEnvelope* envelope = nullptr;
    float gain = 0;  // before the limiter
  };
  OpenAlOutput(Engine& engine, std::unique_ptr<Device> device);
  Buffer& BufferFor(const AudioClipPtr& clip);
  const PeakEnvelope* EnvelopeOf(const AudioClip* clip) const;
  void PlayOneShot(const PlaybackEvent& event);
  // Every playing voice at its own gain × the limiter's.
  void Limit();

  std::unique_ptr<Device> device_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<unsigned> oneShots_;
  std::vector<OneShot> oneShotGains_;   // by the voice's place in oneShots_
  std::vector<std::size_t> startsDue_;  // one-shots of this frame, started after the limiter's look
  MixLimiter limiter_;
  std::size_t nextOneShot_ = 0;
  std::size_t bufferBytes_ = 0;
};

}  // namespace snail
