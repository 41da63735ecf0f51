// Reading the music notation of the game's scores.
#include "art/sound/Score.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "art/sound/Dsp.h"

namespace snail::sound {
namespace {

// Turns notation text into notes and chords placed by sixteenth. Melodies are read token by token
// with written lengths, while chord and drum patterns give each character one sixteenth; chord
// patterns also need the list that Chords returns. Mistakes do not stop the reading: they are
// added to the song's errors and the rest is still read. The song's bar count must be set
// beforehand, since lengths are checked against it.
void Fail(Song& song, const std::string& what) { song.errors.push_back(song.name + ": " + what); }

// "C" … "B" with an optional "#" or "b"; returns the pitch class and consumes it, or −1.
int ReadPitchClass(std::string_view& text) {
  // Indexed by letter from A, while the values count semitones from C.
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return -1;
  int pc = kNatural[text[0] - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && text[0] == '#') {
    ++pc;
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 'b') {
    // Case matters: "B" is the note and "b" the flat, so "Bb" reads as 11, then 10.
    --pc;
    text.remove_prefix(1);
  }
  // Wraps a lowered C from −1 to 11 and a raised B from 12 to 0, which keeps −1 free to mean
  // failure.
  return (pc + 12) % 12;
}

// The pattern's characters without bar lines and spaces.
std::string Cells(std::string_view pattern) {
  // With the layout characters gone, an index into the result is the step in the song.
  std::string cells;
  for (char c : pattern)
    if (c != '|' && c != ' ' && c != '\n') cells.push_back(c);
  return cells;
}

// A wrong length is only reported; the caller still returns its notes.
void CheckLength(int steps, Song& song, const char* what) {
  if (steps != song.steps())
    Fail(song,
         std::string(what) + " covers " + std::to_string(steps) + " sixteenths, not " + std::to_string(song.steps()));
}

}  // namespace

// A beat is four sixteenths, so at 120 bpm a step lasts 60 / 120 / 4 = 0.125 s. The result stays
// fractional so that rounding does not add up from step to step; bpm must be above zero.
double Song::samplesPerStep() const { return kSampleRate * 60.0 / bpm / 4.0; }

std::size_t Song::frames() const { return static_cast<std::size_t>(std::llround(steps() * samplesPerStep())); }

// Walks the tokens with a running position: notes, rests and ties move it on by the current
// length, bar lines only check it.
std::vector<NoteEvent> Melody(std::string_view text, Song& song, float velocity) {
  std::vector<NoteEvent> notes;
  // Bar lines stand apart even where the text runs them into a note.
  std::string spaced;
  for (char c : text) c == '|' ? spaced += " | " : spaced += c;
  std::istringstream in{spaced};
  std::string token;
  int step = 0;
  int length = 2;
  bool lastWasNote = false;
  while (in >> token) {
    if (token == "|") {
      // The position is not realigned after a mistake, so a bar one sixteenth short is reported
      // here and again at later bar lines until something makes up the difference.
      if (step % 16 != 0) Fail(song, "a bar line falls at sixteenth " + std::to_string(step));
      continue;
    }
    std::string_view t = token;
    if (auto colon = t.find(':'); colon != std::string_view::npos) {
      // Text that is not a number reads as 0, so it is reported along with zero and negative
      // lengths.
      length = std::atoi(std::string(t.substr(colon + 1)).c_str());
      if (length <= 0) Fail(song, "bad length in \"" + token + "\"");
      t = t.substr(0, colon);
    }
    if (t == ".") {
      lastWasNote = false;
    } else if (t == "-") {
      // The flag stays set, so several ties in a row keep lengthening the same note, even across a
      // bar line. After a rest or at the very start a tie only passes time.
      if (lastWasNote) notes.back().length += length;
    } else {
      const int pc = ReadPitchClass(t);
      if (pc < 0 || t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) {
        Fail(song, "cannot read the note \"" + token + "\"");
      } else {
        const int octave = std::atoi(std::string(t).c_str());
        // C4 is 60, so E5 becomes 12 × 6 + 4 = 76.
        notes.push_back({step, length, 12 * (octave + 1) + pc, velocity});
        lastWasNote = true;
      }
    }
    step += length;
  }
  CheckLength(step, song, "a melody");
  return notes;
}

std::vector<Chord> Chords(std::string_view text, Song& song) {
  std::vector<Chord> chords;
  int bar = 0;
  std::size_t start = 0;
  // Text ending in "|" leaves one last empty piece; it names no chord and so adds no bar.
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    std::istringstream in{std::string(text.substr(start, end - start))};
    std::vector<std::string> names;
    for (std::string name; in >> name;) names.push_back(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string_view rest = names[i];
      const int root = ReadPitchClass(rest);
      if (root < 0) {
        Fail(song, "unknown chord \"" + names[i] + "\"");
        continue;
      }
      // Two chords in the seventh bar start at 96 and 104; three in a bar would start at 0, 5 and
      // 10 within it, by whole-number division.
      Chord chord{bar * 16 + static_cast<int>(i * 16 / names.size()), root, 4, 7, 12};
      if (rest == "m")
        chord.third = 3;
      else if (rest == "7")
        chord.seventh = 10;
      else if (rest == "maj7")
        chord.seventh = 11;
      else if (rest == "m7")
        chord.third = 3, chord.seventh = 10;
      else if (rest == "sus4")
        chord.third = 5;
      else if (rest == "dim")
        chord.third = 3, chord.fifth = 6;
      else if (!rest.empty())
        Fail(song, "unknown chord \"" + names[i] + "\"");
      // A chord with an unknown quality is reported but still added as a major triad; only an
      // unreadable root leaves the chord out.
      chords.push_back(chord);
    }
    if (!names.empty()) ++bar;
    start = end + 1;
  }
  if (bar != song.bars) Fail(song, "the chords cover " + std::to_string(bar) + " bars");
  return chords;
}

std::vector<NoteEvent> ChordPattern(std::string_view pattern, const std::vector<Chord>& chords, int octave, Song& song,
                                    float velocity) {
  std::vector<NoteEvent> notes;
  const std::string cells = Cells(pattern);
  // Only ever moves forward, so the chords must be in order of their steps, as Chords returns
  // them.
  std::size_t current = 0;
  std::size_t lastStart = 0;  // first note of the last struck tone or chord
  bool holding = false;
  for (int step = 0; step < static_cast<int>(cells.size()); ++step) {
    while (current + 1 < chords.size() && chords[current + 1].step <= step) ++current;
    const char c = cells[static_cast<std::size_t>(step)];
    if (c == '-') {
      // Lengthens everything the last sign struck, three notes after an "x". Their pitches stay
      // put even if the chord changes meanwhile.
      if (holding)
        for (std::size_t i = lastStart; i < notes.size(); ++i) ++notes[i].length;
      continue;
    }
    holding = false;
    if (c == '.' || chords.empty()) continue;
    const Chord& chord = chords[current];
    // In octave 3 a C root is 48 and F# is 54, but G drops to 48 + 7 − 12 = 43, so roots stay
    // within 43 to 54.
    const int root = 12 * (octave + 1) + chord.root - (chord.root > 6 ? 12 : 0);
    lastStart = notes.size();
    auto strike = [&](int interval) { notes.push_back({step, 1, root + interval, velocity}); };
    switch (c) {
      case '1':
        strike(0);
        break;
      case '3':
        strike(chord.third);
        break;
      case '5':
        strike(chord.fifth);
        break;
      case '7':
        strike(chord.seventh);
        break;
      case '8':
        strike(12);
        break;
      case 'x':
        strike(0), strike(chord.third), strike(chord.fifth);
        break;
      default:
        Fail(song, std::string("unknown pattern sign '") + c + "'");
        // Goes on to the next step with holding still false, so a "-" after an unknown sign
        // lengthens nothing.
        continue;
    }
    holding = true;
  }
  CheckLength(static_cast<int>(cells.size()), song, "a chord pattern");
  return notes;
}

// The pitch is left at 0 because drums ignore it. An unknown sign is reported and stays silent,
// but still takes up its sixteenth.
std::vector<NoteEvent> DrumPattern(std::string_view pattern, Song& song) {
  std::vector<NoteEvent> hits;
  const std::string cells = Cells(pattern);
  for (int step = 0; step < static_cast<int>(cells.size()); ++step) {
    switch (cells[static_cast<std::size_t>(step)]) {
      case 'X':
        hits.push_back({step, 1, 0, 1.0f});
        break;
      case 'x':
        hits.push_back({step, 1, 0, 0.75f});
        break;
      case 'o':
        hits.push_back({step, 1, 0, 0.4f});
        break;
      case '.':
        break;
      default:
        Fail(song, std::string("unknown drum sign '") + cells[static_cast<std::size_t>(step)] + "'");
    }
  }
  CheckLength(static_cast<int>(cells.size()), song, "a drum pattern");
  return hits;
}

// Joins the copies without a separator; a count of zero or less gives an empty string.
std::string Repeat(std::string_view pattern, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += pattern;
  return out;
}

}  // namespace snail::sound
