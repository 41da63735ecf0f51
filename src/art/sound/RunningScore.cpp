// The race's tune: a running theme, its answer, a staccato bridge and a climbing finish.
#include "art/sound/MusicScores.h"

namespace snail::sound {

// Assembles the song in dependency order: tempo and length first, then the chords, then the parts
// that read both. The lead is written out note by note, while bass, stabs and arpeggio are one-bar
// patterns that follow the chord in force. The second half gets denser as the arpeggio and open
// hat join at bar 9.
Song RunningScore() {
  Song song{"Running", 152, 16, {}, {}};
  const auto chords = Chords(
      "G | Em | C | D |"
      "G | Em | C D | G |"
      "C | D | Bm Em | Am D |"
      "Em | C | G | D",
      song);
  const std::string theme =
      "G5:2 B5 D6 B5 G5:1 A5:1 B5:2 G5 D5 | E5:2 G5 B5 G5 E5:1 F#5:1 G5:2 E5 B4 |"
      "C5:2 E5 G5 C6 B5 A5 G5 E5 | F#5:2 A5 D6:4 C6:2 A5 F#5 D5 |";
  const std::string answer =
      "G5:2 B5 D6 B5 G5:1 A5:1 B5:2 G5 D5 | E5:2 G5 B5 E6 D6 B5 G5:4 |"
      "E6:2 D6 C6 G5 F#5 A5 D6 C6 | B5:4 G5:2 D5 G5:6 .:2 |";
  // A rest's length carries over too, so the ".:2" after the two short E6 notes also makes the
  // following D6 two sixteenths long.
  const std::string bridge =
      ".:2 E6:1 E6 .:2 D6 .:2 C6 G5:4 | .:2 F#6:1 F#6 .:2 E6 .:2 D6 A5:4 |"
      "B5:2 D6 F#6:4 G6:2 E6 B5:4 | C6:2 B5 A5 E5 F#5 A5 D6:4 |";
  const std::string finish =
      "G5:3 F#5:1 E5:2 B5:2 B5:3 A5:1 G5:4 | E6:3 D6:1 C6:2 G5:2 E5:4 G5:4 |"
      "D6:2 B5 G5 B5 D6 G6 D6:4 | F#6:2 E6 D6 C6 A5 F#5 D5 F#5 |";
  song.parts.push_back({Instrument::SquareLead, Melody(theme + answer + bridge + finish, song), 0.4f, -0.1f, 0.25f});

  const std::string rest = "................";
  // Under the opening G this gives 43, 55, 43, 55, 43, 55, 50, 55, each held for two sixteenths by
  // its "-".
  song.parts.push_back(
      {Instrument::PluckBass, ChordPattern(Repeat("1-8-1-8-1-8-5-8-", 16), chords, 3, song), 0.7f, 0.0f, 0.0f});
  song.parts.push_back(
      {Instrument::ChordStab, ChordPattern(Repeat("..x...x...x...x.", 16), chords, 4, song), 0.22f, 0.3f, 0.0f});
  song.parts.push_back({Instrument::TriangleLead,
                        ChordPattern(Repeat(rest, 8) + Repeat("1.5.8.5.3.5.8.5.", 8), chords, 4, song), 0.15f, 0.45f,
                        0.2f});
  song.parts.push_back({Instrument::Kick, DrumPattern(Repeat("x...x...x...x...", 16), song), 0.8f, 0.0f, 0.0f});
  song.parts.push_back(
      {Instrument::Snare, DrumPattern(Repeat("....x.......x...", 15) + "....x...x.xxXxXX", song), 0.42f, 0.05f, 0.0f});
  // From bar 9 the closed hat leaves every fourth sixteenth empty, and the open hat below plays
  // exactly in those gaps; change the two patterns together.
  song.parts.push_back({Instrument::Hat,
                        DrumPattern(Repeat("xoxoxoxoxoxoxoxo", 8) + Repeat("xoo.xoo.xoo.xoo.", 8), song), 0.28f, 0.35f,
                        0.0f});
  song.parts.push_back(
      {Instrument::OpenHat, DrumPattern(Repeat(rest, 8) + Repeat("...x...x...x...x", 8), song), 0.2f, 0.4f, 0.0f});
  // The crashes mark bar 1 and bar 9; the counts 1 + 7 + 1 + 7 must keep adding up to the song's
  // 16 bars.
  song.parts.push_back({Instrument::Crash,
                        DrumPattern("X..............." + Repeat(rest, 7) + "X..............." + Repeat(rest, 7), song),
                        0.28f, -0.3f, 0.0f});
  return song;
}

}  // namespace snail::sound
