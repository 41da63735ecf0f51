// The game's sound through OpenAL (OpenAL Soft on the desktop, the browser's built-in one on the
// web): voices that follow the engine's audio sources, whole-clip buffers, and a pool of voices for
// one-shots.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"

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
  };
  OpenAlOutput(Engine& engine, std::unique_ptr<Device> device);
  unsigned BufferFor(const AudioClipPtr& clip);
  void PlayOneShot(const PlaybackEvent& event);

  std::unique_ptr<Device> device_;
  std::map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;  // the clip kept alive
  std::map<const AudioSource*, Voice> voices_;
  std::vector<unsigned> oneShots_;
  std::size_t nextOneShot_ = 0;
  std::size_t bufferBytes_ = 0;
};

}  // namespace snail
