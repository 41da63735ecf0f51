// The home screen's tune: a bright theme, a lyrical middle and the theme an octave up.
#include "art/sound/MusicScores.h"

namespace snail::sound {

// Builds a complete Song as data. The tempo and bar count come first, because the notation readers
// measure their text against them, and the chords next, because bass, stabs and arpeggio take
// their pitches from them. Each voice is then appended as a part with its gain, pan and echo send,
// and reading mistakes gather in the song's errors along the way.
Song OpeningScore() {
  Song song{"Opening", 136, 16, {}, {}};
  const auto chords = Chords(
      "C | Am | F | G |"
      "C | Am | Dm G | C |"
      "F | G | Em Am | Dm G |"
      "C | Am | F | G",
      song);

  // Each phrase fills four bars and opens with an explicit length, because the four are joined
  // into one text and a length carries over from the token before. The first bar adds up as
  // 2+2+2+2+3+1+2+2 = 16.
  const std::string theme =
      "E5:2 G5 C6 G5 E5:3 D5:1 C5:2 E5:2 | A4:2 C5 E5 A5 G5:4 E5:4 |"
      "F5:2 A5 C6 A5 G5:3 F5:1 E5:2 D5:2 | D5:2 G5 B5 D6 B5:6 .:2 |";
  const std::string answer =
      "E5:2 G5 C6 G5 E5:3 D5:1 C5:2 E5:2 | A4:2 C5 E5 A5 C6:4 B5:2 A5:2 |"
      "A5:2 F5 D5 F5 G5 F5 D5 B4 | C5:4 E5:2 G5:2 C6:6 .:2 |";
  const std::string middle =
      ".:2 A5:2 C6:3 A5:1 G5:4 F5:4 | .:2 B5:2 D6:3 B5:1 A5:4 G5:4 |"
      "G5:2 E5 B4 E5 A5:3 G5:1 E5:2 C5:2 | D5:2 F5 A5 F5 G5:4 B5:4 |";
  const std::string high =
      "C6:2 G5 E5 G5 C6:3 D6:1 E6:4 | C6:2 A5 E5 A5 C6:3 B5:1 A5:4 |"
      "A5:2 F5 C5 F5 A5:3 B5:1 C6:4 | B5:2 A5 G5 F5 D5:4 G4:2 .:2 |";
  song.parts.push_back({Instrument::SquareLead, Melody(theme + answer + middle + high, song), 0.42f, -0.1f, 0.3f});

  // One bar of sixteen signs. In the "Dm G" bar the third "1" falls on the ninth sixteenth, where
  // G has taken over, so it sounds pitch 43 after the D at 50.
  const std::string bounce = "1-.81-.51-.81-5-";
  const std::string walk = "1-..1-5-1-..8-5-";
  song.parts.push_back({Instrument::PluckBass,
                        ChordPattern(Repeat(bounce, 8) + Repeat(walk, 4) + Repeat(bounce, 4), chords, 3, song), 0.75f,
                        0.0f, 0.0f});
  song.parts.push_back(
      {Instrument::ChordStab, ChordPattern(Repeat("..x-..x-..x-..x-", 16), chords, 4, song), 0.22f, 0.25f, 0.0f});
  song.parts.push_back({Instrument::TriangleLead,
                        ChordPattern(Repeat("................", 8) + Repeat("1.3.5.8.5.3.1.3.", 8), chords, 4, song),
                        0.16f, 0.45f, 0.2f});

  const std::string rest = "................";
  song.parts.push_back(
      {Instrument::Kick,
       DrumPattern(Repeat("x.......x.x.....", 8) + Repeat("x.....x.x.......", 4) + Repeat("x.......x.x.....", 4), song),
       0.8f, 0.0f, 0.0f});
  song.parts.push_back(
      {Instrument::Snare,
       DrumPattern(Repeat("....x.......x...", 8) + Repeat(rest, 4) + Repeat("....x.......x...", 3) + "....x.....x.xoxo",
                   song),
       0.42f, 0.05f, 0.0f});
  // The clap takes over the backbeat in bars 9 to 12, exactly where the snare rests.
  song.parts.push_back({Instrument::Clap,
                        DrumPattern(Repeat(rest, 8) + Repeat("....x.......x...", 4) + Repeat(rest, 4), song), 0.35f,
                        -0.1f, 0.0f});
  song.parts.push_back(
      {Instrument::Hat,
       DrumPattern(Repeat("..x...x...x...x.", 8) + Repeat("x.x.x.x.x.x.x.x.", 4) + Repeat("..x...x...x...x.", 4), song),
       0.3f, 0.35f, 0.0f});
  song.parts.push_back(
      {Instrument::Crash, DrumPattern("X..............." + Repeat(rest, 15), song), 0.3f, -0.3f, 0.0f});
  return song;
}

}  // namespace snail::sound
