// The written form of a piece of music: tempo, bars, and parts of notes on a grid of sixteenths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snail::sound {

// What plays a part. Pitched instruments use the note's pitch; drums ignore it.
enum class Instrument {
  SquareLead,    // bouncy square wave with a little scoop and vibrato
  PulseLead,     // thinner 25 % pulse, for answers and fanfares
  TriangleLead,  // soft and round
  Bell,          // glockenspiel: a sparkling layer
  PluckBass,     // plucked string
  ChordStab,     // short, muted square chords on the off-beat
  Kick,
  Snare,
  Clap,
  Hat,
  OpenHat,
  Shaker,
  Crash,
};

struct NoteEvent {
  int step;        // sixteenth of the song where it starts
  int length;      // in sixteenths
  int midi;        // pitch (60 = C4)
  float velocity;  // 0 … 1
};

struct Part {
  Instrument instrument;
  std::vector<NoteEvent> notes;
  float gain = 1.0f;
  float pan = 0.0f;   // −1 left … 1 right
  float echo = 0.0f;  // how much goes into the dotted-eighth echo
};

struct Song {
  std::string name;
  float bpm = 120;
  int bars = 8;  // of four beats
  std::vector<Part> parts;
  // Mistakes found while reading the notation (a bar of the wrong length, an unknown chord).
  std::vector<std::string> errors;

  int steps() const { return bars * 16; }
  double samplesPerStep() const;
  // Sample frames of one pass of the loop.
  std::size_t frames() const;
};

struct Chord {
  int step;   // where it begins
  int root;   // pitch class, 0 = C
  int third;  // semitones above the root
  int fifth;
  int seventh;  // 12 (the octave) for a plain triad
};

// --- notation -------------------------------------------------------------------------------
// A melody: notes separated by spaces, each a pitch ("C5", "F#4", "Bb3"), a rest "." or a tie
// "-" (holds the note before), optionally followed by ":" and a length in sixteenths, which also
// becomes the length of the tokens after it. "|" marks a bar line and must fall on one.
std::vector<NoteEvent> Melody(std::string_view text, Song& song, float velocity = 0.8f);

// Chords by bar: "C | Am | F G | G7". The chords of one bar share it equally. Qualities: major,
// "m", "7", "maj7", "m7", "sus4", "dim".
std::vector<Chord> Chords(std::string_view text, Song& song);

// A part over the chords, one character per sixteenth ("|" ignored): "1", "3", "5", "7" play that
// tone of the chord in force, "8" the root an octave up, "x" the whole triad, "-" holds, "."
// rests. The root sits in `octave` (C…F#) or just below it (G…B), so the voicing moves little.
std::vector<NoteEvent> ChordPattern(std::string_view pattern, const std::vector<Chord>& chords, int octave, Song& song,
                                    float velocity = 0.8f);

// A drum line, one character per sixteenth ("|" ignored): "X" accent, "x" hit, "o" soft, "." none.
std::vector<NoteEvent> DrumPattern(std::string_view pattern, Song& song);

// `pattern` written `times` times over.
std::string Repeat(std::string_view pattern, int times);

}  // namespace snail::sound
