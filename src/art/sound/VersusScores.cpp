// The versus screen's tune and the layer written over it for the profile screens.
#include "art/sound/MusicScores.h"

namespace snail::sound {
namespace {

// Builds two songs of equal tempo and length over one chord chart, so the second can sound on top
// of the first. MusicPlayer::AddMusic starts the layer at the main track's playback time, which
// falls on the same bar only while both songs share these values. Each builder reads the chart,
// then adds parts whose pattern strings must fill all twelve bars.
constexpr float kTempo = 132;
constexpr int kBars = 12;
// Both tracks follow these chords, so the layer fits over the tune wherever the two are in step.
constexpr const char* kChords =
    "F | Dm | Bb | C |"
    "F | Dm | Gm | C |"
    "Bb | C | Am Dm | Gm C";
// One silent bar of sixteen steps.
constexpr const char* kRest = "................";

}  // namespace

Song VSScore() {
  Song song{"VS", kTempo, kBars, {}, {}};
  const auto chords = Chords(kChords, song);
  // A note without a number takes the last length given: bar two is 2+2+2+2+3+1+4 = 16 steps.
  const std::string call =
      "C5:2 F5:2 A5:2 F5:1 G5:1 A5:2 C6:2 A5:2 F5:2 | D5:2 F5 A5 D6 C6:3 A5:1 F5:4 |"
      "D6:2 C6 Bb5 A5 G5 F5 G5:4 | E5:2 G5 C6:4 Bb5:2 A5 G5:4 |";
  const std::string reply =
      "A5:3 A5:1 G5:2 F5 C6:4 A5:4 | F5:3 F5:1 E5:2 D5 A5:4 F5:4 |"
      "G5:2 Bb5 D6 Bb5 A5 G5 F5 E5 | G5:4 E5:2 C5 E5 G5 Bb5:4 |";
  const std::string climb =
      "F5:2 .:1 F5:1 D5:2 F5:2 Bb5:4 A5:4 | G5:2 .:1 G5:1 E5:2 G5:2 C6:4 Bb5:4 |"
      "A5:2 C6 E6:4 D6:2 A5 F5:4 | G5:2 F5 D5 Bb4 C5:4 E5:2 G5:2 |";
  song.parts.push_back({Instrument::PulseLead, Melody(call + reply + climb, song), 0.42f, -0.1f, 0.25f});
  song.parts.push_back(
      {Instrument::PluckBass, ChordPattern(Repeat("1-.11-.81-.15-.8", kBars), chords, 3, song), 0.75f, 0.0f, 0.0f});
  // The stabs start on steps 3, 7, 11 and 15, between the kicks on 1, 5, 9 and 13.
  song.parts.push_back(
      {Instrument::ChordStab, ChordPattern(Repeat("..x-..x-..x-..x-", kBars), chords, 4, song), 0.22f, 0.3f, 0.0f});
  song.parts.push_back({Instrument::Kick, DrumPattern(Repeat("x...x...x...x...", kBars), song), 0.8f, 0.0f, 0.0f});
  // Eleven plain bars plus one fill make twelve, and the fill leads back to the loop's start.
  song.parts.push_back({Instrument::Snare,
                        DrumPattern(Repeat("....x.......x...", kBars - 1) + "....x...x.x.xxxx", song), 0.42f, 0.05f,
                        0.0f});
  // 8 + 4 bars: the hat fills every step from bar nine, where the climb phrase begins.
  song.parts.push_back({Instrument::Hat,
                        DrumPattern(Repeat("..x...x...x...x.", 8) + Repeat("xoxoxoxoxoxoxoxo", 4), song), 0.3f, 0.35f,
                        0.0f});
  song.parts.push_back(
      {Instrument::Crash, DrumPattern("X..............." + Repeat(kRest, kBars - 1), song), 0.28f, -0.3f, 0.0f});
  return song;
}

Song NewUserScore() {
  Song song{"NewUser", kTempo, kBars, {}, {}};
  const auto chords = Chords(kChords, song);
  // A slow bell line that answers the tune from above, mostly on chord tones.
  const std::string bells =
      "A6:6 G6:2 F6:8 | F6:6 E6:2 D6:8 | D6:4 F6:4 Bb6:8 | C7:6 Bb6:2 G6:8 |"
      "C7:6 A6:2 F6:8 | D6:4 F6:4 A6:8 | Bb6:6 A6:2 G6:8 | E6:4 G6:4 C7:8 |"
      "F6:4 Bb6:4 D7:8 | C7:4 G6:4 E6:8 | E6:8 F6:8 | D6:8 E6:8 |";
  song.parts.push_back({Instrument::Bell, Melody(bells, song), 0.45f, 0.3f, 0.35f});
  song.parts.push_back(
      {Instrument::TriangleLead, ChordPattern(Repeat("1-5-8-5-3-5-8-5-", kBars), chords, 4, song), 0.3f, -0.4f, 0.15f});
  song.parts.push_back({Instrument::Shaker, DrumPattern(Repeat("xoxoXoxoxoxoXoxo", kBars), song), 0.4f, 0.5f, 0.0f});
  // Steps 5 and 13 coincide with VS snare hits in every bar, its closing fill included.
  song.parts.push_back({Instrument::Clap, DrumPattern(Repeat("....x.......x...", kBars), song), 0.4f, -0.2f, 0.0f});
  return song;
}

}  // namespace snail::sound
