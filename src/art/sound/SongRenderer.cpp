// Plays a score into one seamless pass of its loop.
#include "art/sound/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sound/Dsp.h"
#include "art/sound/Instruments.h"

namespace snail::sound {
namespace {

// dst[i] += src[i] × gain: the loop the whole mix spends its time in, kept simple so it vectorises.
void AddScaled(float* dst, const float* src, std::size_t n, float gain) {
  for (std::size_t i = 0; i < n; ++i) dst[i] += src[i] * gain;
}

// Adds `note` into up to three circular buffers (left, right, echo send) with their gains from
// frame `start`, wrapping at the loop's end; one read of the note feeds all three.
void MixIn(std::vector<float>* const out[3], const float gain[3], std::size_t start, const std::vector<float>& note) {
  const std::size_t frames = out[0]->size();
  std::size_t at = start % frames;
  std::size_t done = 0;
  while (done < note.size()) {
    const std::size_t run = std::min(note.size() - done, frames - at);
    const float* src = note.data() + done;
    for (int k = 0; k < 3; ++k) {
      if (!out[k] || gain[k] == 0.0f) continue;
      AddScaled(out[k]->data() + at, src, run, gain[k]);
    }
    done += run;
    at = 0;
  }
}

// A dotted-eighth echo that bounces between the sides, softer and duller on each repeat.
void AddEcho(std::vector<float>& left, std::vector<float>& right, std::vector<float>& send, double samplesPerStep) {
  const std::size_t frames = send.size();
  // The filter runs over the loop's end before it writes, so it is settled at the loop point too.
  OnePole dull;
  dull.SetCutoff(2800.0f);
  for (std::size_t i = frames - std::min<std::size_t>(frames, 8192); i < frames; ++i) dull.LowPass(send[i]);
  for (std::size_t i = 0; i < frames; ++i) send[i] = dull.LowPass(send[i]);

  const std::size_t delay = static_cast<std::size_t>(std::lround(3 * samplesPerStep));
  float gain = 1.0f;
  for (std::size_t tap = 1; tap <= 3; ++tap) {
    gain *= 0.42f;
    std::vector<float>* const outs[3] = {&left, &right, nullptr};
    const float gains[3] = {tap % 2 ? gain * 0.9f : gain * 0.35f, tap % 2 ? gain * 0.35f : gain * 0.9f, 0.0f};
    MixIn(outs, gains, tap * delay, send);
  }
}

}  // namespace

Stereo RenderSong(const Song& song) {
  const std::size_t frames = song.frames();
  if (frames == 0) return {};
  Stereo out{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
  std::vector<float>& left = out.left;
  std::vector<float>& right = out.right;
  std::vector<float> send(frames, 0.0f);
  std::vector<float>* const outs[3] = {&left, &right, &send};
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
      const float gains[3] = {level * std::cos(angle), level * std::sin(angle), level * part.echo};
      MixIn(outs, gains, start, note);
    }
  }
  AddEcho(left, right, send, perStep);
  return out;
}

}  // namespace snail::sound
