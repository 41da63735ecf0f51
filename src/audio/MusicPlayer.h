// The music of the game: a main track and a layer played in step over it, faded in and out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace snail {

class MusicPlayer : public Behaviour<MusicPlayer> {
 public:
  enum class MusicTrack : std::int32_t { Opening = 0, VS = 1, NewUser = 2, Running = 3, Winning = 4 };

  // --- layout ---
  Ref<AudioSource> MyAudioSource;                   // the main track
  Ref<AudioSource> SecondAudioSource;               // the layer over it
  std::vector<AudioClipPtr> MusicTracksAudioClips;  // one per MusicTrack, by its number

  // Starts the track on the main source from its beginning, unless that source already holds it:
  // then it goes on without a restart.
  void PlayMusic(MusicTrack MusicTrackToPlay);
  // Puts the second source at the main source's position (always), then starts the track there
  // unless the second source already holds it — so the layer runs in step with the main track.
  void AddMusic(MusicTrack MusicTrackToPlay);

  // Routines for the caller to start. Each frame they set the second source's volume from where it
  // stood towards 1 (in) or 0 (out) over `fadeTime` seconds of fixed steps — one step per frame —
  // times the live manager's music volume, read anew each frame; they end at exactly the music
  // volume (in) or 0 (out). They change only the volume, never what plays.
  Routine FadeinSecondAudioSource(float fadeTime);
  Routine FadeoutSecondAudioSource(float fadeTime);

 private:
  // The clip of a track, or null (logged) when the layout has none for it.
  AudioClipPtr ClipOf(MusicTrack track) const;
};

}  // namespace snail
