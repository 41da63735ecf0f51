// The game's sound through OpenAL: voices that follow the engine's audio sources.
#include "platform/backend/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace snail {

struct OpenAlOutput::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

bool OpenAlOutput::PauseDevice(bool paused) {
  using PauseFunction = void (*)(ALCdevice*);
  const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  if (!alcIsExtensionPresent(device_->device, "ALC_SOFT_pause_device") && !alcGetProcAddress(device_->device, name))
    return false;
  auto function = reinterpret_cast<PauseFunction>(alcGetProcAddress(device_->device, name));
  if (!function) return false;
  function(device_->device);
  return true;
}

OpenAlOutput* OpenAlOutput::Install(Engine& engine, const char* deviceName) {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(deviceName);
  if (device->device) device->context = alcCreateContext(device->device, nullptr);
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    Log::Info("No sound device: the game runs silent");
    return nullptr;
  }
  std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(engine, std::move(device)));
  output->TakeOver(engine.System<AudioOutput>());
  OpenAlOutput* raw = output.get();
  engine.InstallSystem<AudioOutput>(std::move(output));
  return raw;
}

OpenAlOutput::OpenAlOutput(Engine& engine, std::unique_ptr<Device> device)
    : AudioOutput(engine), device_(std::move(device)) {
  oneShots_.resize(kOneShotVoices);
  oneShotGains_.resize(kOneShotVoices);
  alGenSources(kOneShotVoices, oneShots_.data());
}

OpenAlOutput::~OpenAlOutput() {
  for (auto& [source, voice] : voices_) {
    alSourceStop(voice.id);
    alDeleteSources(1, &voice.id);
  }
  for (unsigned id : oneShots_) alSourceStop(id);
  alDeleteSources(static_cast<ALsizei>(oneShots_.size()), oneShots_.data());
  for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.id);
}

OpenAlOutput::Buffer& OpenAlOutput::BufferFor(const AudioClipPtr& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<std::int16_t>& samples = clip->samples();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
  bufferBytes_ += samples.size() * sizeof(std::int16_t);
  Buffer& entry = buffers_[clip.get()] = {clip, buffer, PeakEnvelope(*clip)};
  // The device holds its own copy now: a synthesised clip need not keep one too.
  clip->ReleaseSamples();
  return entry;
}

const PeakEnvelope* OpenAlOutput::EnvelopeOf(const AudioClip* clip) const {
  auto it = buffers_.find(clip);
  return it == buffers_.end() ? nullptr : &it->second.envelope;
}

void OpenAlOutput::Present() {
  // Synthesising a track takes a while: at most one per frame, so a screen that starts several
  // does not stall; the others start (where their clocks stand) in the frames after.
  bool synthesised = false;
  for (AudioSource* source : sources()) {
    Voice& voice = voices_[source];
    if (!voice.id) alGenSources(1, &voice.id);
    const AudioClip* clip = source->clip().get();
    if (clip != voice.clip && clip && !buffers_.contains(clip) && !clip->rendered()) {
      if (synthesised) continue;
      synthesised = true;
    }
    if (clip != voice.clip) {
      alSourceStop(voice.id);
      alSourcei(voice.id, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(source->clip()).id) : 0);
      voice.clip = clip;
      voice.revision = ~0u;  // start it where the source stands
    }
    voice.gain = source->volume();
    voice.loop = source->loop();
    alSourcef(voice.id, AL_GAIN, voice.gain * limiter_.gain());
    alSourcei(voice.id, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    // The game's clock is the truth: re-seek only when playback jumped rather than ran on.
    if (source->revision() != voice.revision) {
      voice.revision = source->revision();
      // Rewound rather than stopped: a voice that has played to its end is stopped already, and
      // the browser's OpenAL cannot seek a stopped voice (it reads past the end of its queue).
      alSourceRewind(voice.id);
      if (clip && source->isPlaying()) {
        alSourcef(voice.id, AL_SEC_OFFSET, source->time());
        alSourcePlay(voice.id);
      }
    }
  }
  for (const PlaybackEvent& event : frameStarts())
    if (event.oneShot && event.clip) PlayOneShot(event);
  Limit();
}

void OpenAlOutput::Limit() {
  // The frame's real length, paused or not: the level comes back up as the device plays on.
  const float seconds = Time::unscaledDeltaTime();
  struct Playing {
    unsigned id;
    float gain;
  };
  std::vector<Playing> playing;
  std::vector<MixLimiter::Voice> voices;
  auto look = [&](unsigned id, const PeakEnvelope* envelope, float gain, bool loop, bool starting = false) {
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && !starting) return;
    ALint offset = 0;
    if (!starting) alGetSourcei(id, AL_SAMPLE_OFFSET, &offset);
    playing.push_back({id, gain});
    voices.push_back({envelope, static_cast<std::size_t>(std::max(offset, 0)), gain, loop});
  };
  for (const auto& [source, voice] : voices_) look(voice.id, EnvelopeOf(voice.clip), voice.gain, voice.loop);
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    const bool starting = std::find(startsDue_.begin(), startsDue_.end(), i) != startsDue_.end();
    look(oneShots_[i], oneShotGains_[i].envelope, oneShotGains_[i].gain, false, starting);
  }
  const float gain = limiter_.Next(voices, seconds);
  for (const Playing& p : playing) alSourcef(p.id, AL_GAIN, p.gain * gain);
  for (std::size_t slot : startsDue_) alSourcePlay(oneShots_[slot]);
  startsDue_.clear();
}

void OpenAlOutput::PlayOneShot(const PlaybackEvent& event) {
  // A free voice, else the one started longest ago.
  std::size_t slot = oneShots_.size();
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    if (std::find(startsDue_.begin(), startsDue_.end(), i) != startsDue_.end()) continue;  // taken this frame
    ALint state = 0;
    alGetSourcei(oneShots_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      slot = i;
      break;
    }
  }
  if (slot == oneShots_.size()) {
    slot = nextOneShot_;
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
  }
  const ALuint voice = oneShots_[slot];
  const Buffer& buffer = BufferFor(event.clip);
  oneShotGains_[slot] = {&buffer.envelope, event.volume * event.volumeScale};
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer.id));
  alSourcei(voice, AL_LOOPING, AL_FALSE);
  // It starts once the limiter has counted it in (Limit, at the end of Present).
  startsDue_.push_back(slot);
}

void OpenAlOutput::SourceRemoved(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  alSourceStop(it->second.id);
  alDeleteSources(1, &it->second.id);
  voices_.erase(it);
}

bool OpenAlOutput::VoicePlaying(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return false;
  ALint state = 0;
  alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenAlOutput::VoiceGain(const AudioSource& source) const {
  auto it = voices_.find(&source);
  ALfloat gain = 0;
  if (it != voices_.end()) alGetSourcef(it->second.id, AL_GAIN, &gain);
  return gain;
}

float OpenAlOutput::VoiceOffset(const AudioSource& source) const {
  auto it = voices_.find(&source);
  ALfloat offset = 0;
  if (it != voices_.end()) alGetSourcef(it->second.id, AL_SEC_OFFSET, &offset);
  return offset;
}

int OpenAlOutput::oneShotsPlaying() const {
  int playing = 0;
  for (ALuint id : oneShots_) {
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING;
  }
  return playing;
}

}  // namespace snail
