// The voices of the game's music: what one note of each instrument sounds like.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "art/sound/Score.h"

namespace snail::sound {

// The mono samples of one note of `instrument` at `hz`, held for `gateSamples` (drums ignore
// both), from its start until it has faded out. `variant` picks one of a few takes of a drum, so
// a run of hits does not sound like one sample repeated.
std::vector<float> RenderNote(Instrument instrument, float hz, int gateSamples, int variant);

// Renders each distinct note once: a song repeats the same notes many times.
class NoteCache {
 public:
  const std::vector<float>& Note(Instrument instrument, int midi, int gateSamples, int variant);

 private:
  std::map<std::tuple<Instrument, int, int, int>, std::vector<float>> notes_;
};

bool IsDrum(Instrument instrument);

}  // namespace snail::sound
