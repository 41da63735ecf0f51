// The win screen's fanfare: the call in thirds, then a warm turn home through E7 and A7.
#include "art/sound/MusicScores.h"

namespace snail::sound {

// Builds an eight-bar song with one chord to a bar, by turning note and step strings into parts
// and adding them to the song. Every string has to come to 8 × 16 steps, or its part no longer
// matches the chords. The closing A7 pulls back to the opening D, which carries the music over the
// loop point.
Song WinningScore() {
  Song song{"Winning", 116, 8, {}, {}};
  const auto chords = Chords("D | G | A | D | Bm | G | E7 | A7", song);
  const std::string fanfare =
      "D5:2 D5:1 D5:1 A5:4 F#5:2 A5:2 D6:4 | B5:2 B5:1 B5:1 D6:4 B5:2 G5:2 B5:4 |"
      "C#6:2 C#6:1 C#6:1 E6:4 C#6:2 A5:2 E5:4 | F#5:2 A5 D6 F#6 A6:6 .:2 |"
      "F#6:4 D6:2 B5 F#5:4 B5:4 | G6:4 D6:2 B5 G5:4 B5:4 |"
      "G#5:2 B5 D6 E6 G#6:4 E6:4 | A6:2 G6 E6 C#6 A5:4 G5:2 E5:2 |";
  // The lower voice copies the fanfare's rhythm for four bars, then holds long notes beneath the
  // busier tune.
  const std::string thirds =
      "F#4:2 F#4:1 F#4:1 D5:4 A4:2 D5:2 F#5:4 | G4:2 G4:1 G4:1 B4:4 G4:2 D5:2 G5:4 |"
      "A4:2 A4:1 A4:1 C#5:4 A4:2 E5:2 C#5:4 | D5:2 F#5 A5 D6 F#6:6 .:2 |"
      "B4:8 D5:8 | B4:8 D5:8 | B4:8 D5:8 | C#5:8 E5:4 .:4 |";
  song.parts.push_back({Instrument::PulseLead, Melody(fanfare, song), 0.42f, -0.15f, 0.3f});
  song.parts.push_back({Instrument::TriangleLead, Melody(thirds, song), 0.3f, 0.3f, 0.15f});
  song.parts.push_back(
      {Instrument::PluckBass, ChordPattern(Repeat("1-.1..5-1-.1..5-", 8), chords, 3, song), 0.75f, 0.0f, 0.0f});
  song.parts.push_back(
      {Instrument::ChordStab, ChordPattern(Repeat("x-..x-..x-..x-..", 8), chords, 4, song), 0.2f, 0.3f, 0.0f});
  const std::string rest = "................";
  song.parts.push_back({Instrument::Kick, DrumPattern(Repeat("x.....x.x.......", 8), song), 0.8f, 0.0f, 0.0f});
  // Seven plain bars plus a fill make eight.
  song.parts.push_back(
      {Instrument::Snare, DrumPattern(Repeat("....x.......x...", 7) + "....x.......xxXX", song), 0.42f, 0.05f, 0.0f});
  song.parts.push_back({Instrument::Hat, DrumPattern(Repeat("x.x.x.x.x.x.x.x.", 8), song), 0.28f, 0.35f, 0.0f});
  // 1 + 3 + 1 + 3 bars: the crash marks bars one and five, the start of each half.
  song.parts.push_back({Instrument::Crash,
                        DrumPattern("X..............." + Repeat(rest, 3) + "X..............." + Repeat(rest, 3), song),
                        0.3f, -0.3f, 0.0f});
  return song;
}

}  // namespace snail::sound
