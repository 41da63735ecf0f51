// The snail's farts: a buzzing low pulse with a wobbling pitch, chopped by a flutter, over breath.
#include <cmath>
#include <vector>

#include "art/sound/Dsp.h"
#include "art/sound/EffectRecipe.h"

namespace snail::sound {
namespace {

// One puff of a fart.
struct Puff {
  float start, end;    // seconds
  float fromHz, toHz;  // pitch glides evenly (in pitch) over the puff
  float flutterHz;     // the "rrr": how fast the sound is chopped
  float flutterDepth;  // 0 smooth … 1 fully chopped
  float width;         // pulse width: thin squeaks to fat buzzes
};

struct FartShape {
  std::vector<Puff> puffs;
  float wobbleHz;  // slow wander of the pitch
  float wobble;    // its depth, as a fraction of the pitch
  float breath;    // how much noise rides on the buzz
  float cutoff;    // how muffled it is
  std::uint32_t seed;
};

std::vector<float> Render(const FartShape& shape, std::size_t frames) {
  std::vector<float> out(frames);
  Oscillator buzz, wobble, flutter;
  Noise noise(shape.seed);
  OnePole jitter, breath, muffle, muffle2;
  jitter.SetCutoff(6.0f);
  breath.SetCutoff(700.0f);
  muffle.SetCutoff(shape.cutoff);
  muffle2.SetCutoff(shape.cutoff * 1.5f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float wander = jitter.LowPass(noise.Next()) * 6.0f;  // slow random drift, about ±1
    float v = 0;
    for (const Puff& p : shape.puffs) {
      if (t < p.start || t >= p.end) continue;
      const float u = (t - p.start) / (p.end - p.start);
      const float hz = p.fromHz * std::pow(p.toHz / p.fromHz, u) *
                       (1.0f + shape.wobble * (0.6f * wobble.Sine(shape.wobbleHz) + 0.4f * wander));
      const float chop = 1.0f - p.flutterDepth * (0.5f + 0.5f * flutter.Sine(p.flutterHz * (1.0f + 0.2f * wander)));
      // Swells in fast, sags at the end like running out of air.
      const float level = std::min(1.0f, u * (p.end - p.start) / 0.015f) * std::min(1.0f, (1.0f - u) * 4.0f);
      const float voiced = buzz.Pulse(hz, p.width);
      v += level * chop * (voiced + shape.breath * breath.LowPass(noise.Next()) * 4.0f * (0.6f + 0.4f * voiced));
    }
    out[i] = muffle2.LowPass(muffle.LowPass(v)) * EdgeFade(i, frames, 128);
  }
  return out;
}

std::vector<float> Classic(std::size_t frames) {
  // "Pfrrrt": a fat, fluttering buzz that sinks.
  return Render({{{0.0f, 0.72f, 95.0f, 62.0f, 27.0f, 0.6f, 0.32f}}, 7.0f, 0.1f, 0.3f, 900.0f, 11u}, frames);
}

std::vector<float> Squeaker(std::size_t frames) {
  // A thin squeak that climbs, as if squeezed out sideways, with a little "pip" after.
  return Render({{{0.0f, 0.38f, 260.0f, 390.0f, 0.0f, 0.0f, 0.12f}, {0.44f, 0.52f, 420.0f, 360.0f, 0.0f, 0.0f, 0.15f}},
                 11.0f,
                 0.06f,
                 0.08f,
                 2400.0f,
                 23u},
                frames);
}

std::vector<float> TripleToot(std::size_t frames) {
  // "Pft – pft – pfrrrrt": two short toots and a long one that runs down.
  return Render({{{0.0f, 0.11f, 130.0f, 115.0f, 0.0f, 0.0f, 0.3f},
                  {0.2f, 0.31f, 140.0f, 125.0f, 0.0f, 0.0f, 0.3f},
                  {0.42f, 0.95f, 120.0f, 55.0f, 22.0f, 0.7f, 0.35f}},
                 6.0f,
                 0.08f,
                 0.25f,
                 1100.0f,
                 37u},
                frames);
}

std::vector<float> Rumble(std::size_t frames) {
  // The long, deep, wet one.
  return Render({{{0.0f, 1.08f, 72.0f, 44.0f, 17.0f, 0.85f, 0.4f}}, 4.0f, 0.15f, 0.45f, 650.0f, 41u}, frames);
}

}  // namespace

std::vector<EffectRecipe> FartEffects() {
  return {{"Fart_Classic", 0.75f, Classic},
          {"Fart_Squeaker", 0.55f, Squeaker},
          {"Fart_TripleToot", 0.98f, TripleToot},
          {"Fart_Rumble", 1.1f, Rumble}};
}

}  // namespace snail::sound
