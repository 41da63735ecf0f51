// Plays a score into one seamless pass of its loop.
#include "art/sound/SongRenderer.h"

#include <cmath>
#include <numbers>

#include "art/sound/Dsp.h"
#include "art/sound/Instruments.h"

namespace snail::sound {
namespace {

// Adds `note` into the circular stereo buffer from frame `start`, wrapping at the loop's end.
void MixIn(std::vector<float>& out, std::size_t frames, std::size_t start, const std::vector<float>& note,
           float left, float right) {
  std::size_t at = start % frames;
  for (float s : note) {
    out[2 * at] += s * left;
    out[2 * at + 1] += s * right;
    if (++at == frames) at = 0;
  }
}

void MixIn(std::vector<float>& out, std::size_t frames, std::size_t start, const std::vector<float>& note,
           float gain) {
  std::size_t at = start % frames;
  for (float s : note) {
    out[at] += s * gain;
    if (++at == frames) at = 0;
  }
}

// A dotted-eighth echo that bounces between the sides, softer and duller on each repeat.
void AddEcho(std::vector<float>& out, std::size_t frames, std::vector<float>& send, double samplesPerStep) {
  // The filter runs round the loop once before it writes, so it is settled at the loop point too.
  OnePole dull;
  dull.SetCutoff(2800.0f);
  for (std::size_t i = frames - std::min<std::size_t>(frames, 8192); i < frames; ++i) dull.LowPass(send[i]);
  for (std::size_t i = 0; i < frames; ++i) send[i] = dull.LowPass(send[i]);

  const std::size_t delay = static_cast<std::size_t>(std::lround(3 * samplesPerStep));
  float gain = 1.0f;
  for (int tap = 1; tap <= 3; ++tap) {
    gain *= 0.42f;
    const float left = tap % 2 ? gain * 0.9f : gain * 0.35f;
    const float right = tap % 2 ? gain * 0.35f : gain * 0.9f;
    MixIn(out, frames, tap * delay, send, left, right);
  }
}

}  // namespace

std::vector<float> RenderSong(const Song& song) {
  const std::size_t frames = song.frames();
  std::vector<float> out(2 * frames, 0.0f);
  if (frames == 0) return out;
  std::vector<float> send(frames, 0.0f);
  NoteCache cache;
  const double perStep = song.samplesPerStep();
  for (const Part& part : song.parts) {
    // Equal-power panning.
    const float angle = (part.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    for (const NoteEvent& n : part.notes) {
      const auto start = static_cast<std::size_t>(std::llround(n.step * perStep));
      const int gate = static_cast<int>(std::lround(n.length * perStep));
      const std::vector<float>& note = cache.Note(part.instrument, n.midi, gate, n.step % 3);
      const float level = part.gain * n.velocity;
      MixIn(out, frames, start, note, level * std::cos(angle), level * std::sin(angle));
      if (part.echo > 0) MixIn(send, frames, start, note, level * part.echo);
    }
  }
  AddEcho(out, frames, send, perStep);
  return out;
}

}  // namespace snail::sound
