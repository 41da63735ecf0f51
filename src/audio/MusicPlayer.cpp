// The music of the game: a main track and a layer played in step over it.
#include "audio/MusicPlayer.h"

#include <string>

#include "audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace snail {
namespace {

// The music volume of the live manager; full volume when there is none.
float LiveMusicVolume() {
  AudioManager* manager = AudioManager::Instance();
  return manager ? manager->MusicVolume : 1.0f;
}

}  // namespace

AudioClipPtr MusicPlayer::ClipOf(MusicTrack track) const {
  const auto index = static_cast<std::size_t>(track);
  if (index < MusicTracksAudioClips.size() && MusicTracksAudioClips[index]) return MusicTracksAudioClips[index];
  Log::Error("The music player has no clip for track " + std::to_string(static_cast<int>(track)));
  return nullptr;
}

void MusicPlayer::PlayMusic(MusicTrack MusicTrackToPlay) {
  AudioSource* source = MyAudioSource.get();
  if (!source) return;
  AudioClipPtr clip = ClipOf(MusicTrackToPlay);
  if (!clip || source->clip() == clip) return;
  source->Stop();
  source->SetClip(std::move(clip));
  source->Play();
}

void MusicPlayer::AddMusic(MusicTrack MusicTrackToPlay) {
  AudioSource* second = SecondAudioSource.get();
  if (!second) return;
  if (AudioSource* main = MyAudioSource.get()) second->SetTime(main->time());
  AudioClipPtr clip = ClipOf(MusicTrackToPlay);
  if (!clip || second->clip() == clip) return;
  // A new clip keeps the position just copied, so the layer starts in step.
  second->SetClip(std::move(clip));
  second->Play();
}

Routine MusicPlayer::FadeinSecondAudioSource(float fadeTime) {
  Ref<AudioSource> second = SecondAudioSource;
  if (!second) co_return;
  const float OrigVolume = second->volume();
  float t = 0;
  while (t < fadeTime) {
    second->SetVolume(Mathf::Lerp(OrigVolume, 1.0f, t / fadeTime) * LiveMusicVolume());
    co_await wait::frame();
    if (!second) co_return;  // the source went while this waited
    t += Time::fixedDeltaTime();
  }
  second->SetVolume(LiveMusicVolume());
  co_await wait::frame();
  co_await wait::frame();
}

Routine MusicPlayer::FadeoutSecondAudioSource(float fadeTime) {
  Ref<AudioSource> second = SecondAudioSource;
  if (!second) co_return;
  const float OrigVolume = second->volume();
  float t = 0;
  while (t < fadeTime) {
    second->SetVolume(Mathf::Lerp(OrigVolume, 0.0f, t / fadeTime) * LiveMusicVolume());
    co_await wait::frame();
    if (!second) co_return;
    t += Time::fixedDeltaTime();
  }
  second->SetVolume(0.0f);
  co_await wait::frame();
}

}  // namespace snail
