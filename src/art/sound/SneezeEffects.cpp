// The snail's sneezes: a little cartoon voice winding up on a vowel and exploding into "choo".
#include <cmath>
#include <vector>

#include "art/sound/Dsp.h"
#include "art/sound/EffectRecipe.h"

namespace snail::sound {
namespace {

constexpr float kSecond = static_cast<float>(kSampleRate);

// The first three resonances of the mouth for a vowel.
struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kAh{850, 1250, 2600};
constexpr Vowel kEh{550, 1800, 2550};
constexpr Vowel kOo{350, 800, 2300};
constexpr Vowel kEe{300, 2300, 3000};

// One sound of the sneeze: a voiced vowel, or the hiss of "ch" / "ts" when `voiced` is false.
struct Syllable {
  float start, end;    // seconds
  float fromHz, toHz;  // the voice's pitch glides over the syllable
  Vowel vowel;
  float loudness;
  float attack;  // seconds to full loudness: slow for a wind-up "ah", instant for "choo"
  bool voiced;
  float hissHz = 3200;  // centre of the hiss of an unvoiced syllable
};

std::vector<float> Render(const std::vector<Syllable>& syllables, std::size_t frames, std::uint32_t seed) {
  std::vector<float> out(frames);
  Oscillator glottis;
  Noise noise(seed);
  for (const Syllable& s : syllables) {
    Biquad f1, f2, f3, hiss;
    f1.Set(Biquad::Shape::BandPass, s.vowel.f1, 5.0f);
    f2.Set(Biquad::Shape::BandPass, s.vowel.f2, 6.0f);
    f3.Set(Biquad::Shape::BandPass, s.vowel.f3, 7.0f);
    hiss.Set(Biquad::Shape::BandPass, s.hissHz, 1.3f);
    const auto first = static_cast<std::size_t>(s.start * kSecond);
    const auto last = std::min(frames, static_cast<std::size_t>(s.end * kSecond));
    for (std::size_t i = first; i < last; ++i) {
      const float t = static_cast<float>(i) / kSecond - s.start;
      const float span = s.end - s.start;
      const float u = t / span;
      const float level = s.loudness * std::min(1.0f, t / s.attack) * std::min(1.0f, (1.0f - u) * 5.0f);
      float v;
      if (s.voiced) {
        const float hz = s.fromHz * std::pow(s.toHz / s.fromHz, u);
        // A buzzy pulse with some breath, shaped into the vowel.
        const float source = glottis.Pulse(hz, 0.12f) + 0.3f * noise.Next();
        v = 1.0f * f1.Process(source) + 0.7f * f2.Process(source) + 0.35f * f3.Process(source);
      } else {
        v = 1.3f * hiss.Process(noise.Next());
      }
      out[i] += v * level;
    }
  }
  for (std::size_t i = 0; i < frames; ++i) out[i] *= EdgeFade(i, frames, 128);
  return out;
}

std::vector<float> AhChoo(std::size_t frames) {
  return Render({{0.0f, 0.36f, 300, 460, kAh, 0.7f, 0.25f, true},
                 {0.42f, 0.5f, 0, 0, kAh, 1.0f, 0.004f, false},
                 {0.47f, 0.88f, 520, 260, kOo, 1.0f, 0.01f, true}},
                frames, 5u);
}

std::vector<float> AhAhAhChoo(std::size_t frames) {
  // Three wind-ups, each higher and louder, before the big one.
  return Render({{0.0f, 0.14f, 320, 350, kAh, 0.45f, 0.08f, true},
                 {0.22f, 0.36f, 370, 410, kAh, 0.6f, 0.08f, true},
                 {0.44f, 0.66f, 420, 520, kAh, 0.75f, 0.12f, true},
                 {0.74f, 0.83f, 0, 0, kAh, 1.0f, 0.003f, false, 2800},
                 {0.8f, 1.22f, 560, 240, kOo, 1.0f, 0.01f, true}},
                frames, 9u);
}

std::vector<float> TinyTschi(std::size_t frames) {
  // The small, cute one: a high little "hi—tschi!".
  return Render({{0.0f, 0.14f, 620, 700, kEh, 0.5f, 0.05f, true},
                 {0.2f, 0.27f, 0, 0, kEe, 1.0f, 0.002f, false, 4500},
                 {0.25f, 0.42f, 820, 600, kEe, 0.9f, 0.008f, true}},
                frames, 13u);
}

std::vector<float> HehPtchoo(std::size_t frames) {
  // A long, shaky wind-up, a hard "ptchoo" that sprays, and a sniff afterwards.
  return Render({{0.0f, 0.5f, 280, 420, kEh, 0.6f, 0.4f, true},
                 {0.56f, 0.58f, 0, 0, kAh, 1.0f, 0.001f, false, 1500},
                 {0.58f, 0.7f, 0, 0, kAh, 1.0f, 0.003f, false, 2600},
                 {0.66f, 1.0f, 480, 230, kOo, 0.9f, 0.01f, true},
                 {1.08f, 1.18f, 0, 0, kAh, 0.35f, 0.02f, false, 5000}},
                frames, 17u);
}

}  // namespace

std::vector<EffectRecipe> SneezeEffects() {
  return {{"Sneeze_AhChoo", 0.9f, AhChoo},
          {"Sneeze_AhAhAhChoo", 1.25f, AhAhAhChoo},
          {"Sneeze_TinyTschi", 0.45f, TinyTschi},
          {"Sneeze_HehPtchoo", 1.2f, HehPtchoo}};
}

}  // namespace snail::sound
