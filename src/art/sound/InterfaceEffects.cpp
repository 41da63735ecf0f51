// The crisp little sounds of buttons, arrows, points and the colour wheel.
#include <cmath>

#include "art/sound/Dsp.h"
#include "art/sound/EffectRecipe.h"

namespace snail::sound {
namespace {

std::vector<float> ButtonClick(std::size_t frames) {
  // A short square "tick" that falls a little, on a tiny pop: a press you can feel.
  std::vector<float> out(frames);
  Oscillator tone, pop;
  OnePole soft;
  soft.SetCutoff(6000.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    float v = 0.6f * tone.Pulse(Glide(1500.0f, 900.0f, t, 0.04f), 0.5f) * std::exp(-t / 0.025f) +
              0.5f * pop.Sine(2200.0f) * std::exp(-t / 0.006f);
    out[i] = soft.LowPass(v) * Attack(t) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> TriangleClick(std::size_t frames) {
  // Two quick rising triangle notes: "tri-ling".
  std::vector<float> out(frames);
  Oscillator osc;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const bool second = t >= 0.05f;
    const float since = second ? t - 0.05f : t;
    const float hz = second ? 1975.5f : 1318.5f;
    out[i] = osc.Triangle(hz) * std::exp(-since / (second ? 0.035f : 0.025f)) * Attack(since) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> FailedClick(std::size_t frames) {
  // "Bonk-bonk": two buzzing notes that fall, slightly out of tune with themselves.
  std::vector<float> out(frames);
  Oscillator a, b;
  OnePole dull;
  dull.SetCutoff(1800.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const bool second = t >= 0.14f;
    const float since = second ? t - 0.14f : t;
    const float hz = (second ? 233.1f : 311.1f) * (1.0f - 0.06f * std::min(since / 0.12f, 1.0f));
    const float level = since < 0.12f || second ? std::exp(-since / 0.07f) : 0.0f;
    const float v = 0.5f * (a.Pulse(hz, 0.35f) + b.Pulse(hz * 1.012f, 0.35f));
    out[i] = dull.LowPass(v) * level * Attack(since, 0.002f) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> DotPickup(std::size_t frames) {
  // The coin: a short B, then a ringing E a fourth above.
  std::vector<float> out(frames);
  Oscillator osc;
  OnePole soft;
  soft.SetCutoff(7000.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const bool second = t >= 0.045f;
    const float hz = second ? 1318.5f : 987.8f;
    const float level = second ? std::exp(-(t - 0.045f) / 0.06f) : 0.8f;
    out[i] = 0.7f * soft.LowPass(osc.Pulse(hz, 0.5f)) * level * Attack(t) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> VolumeChange(std::size_t frames) {
  // A round "bip" that bends up: soft enough to repeat while a slider moves.
  std::vector<float> out(frames);
  Oscillator sine, tri;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float hz = Glide(880.0f, 1100.0f, t, 0.05f);
    out[i] = (0.7f * sine.Sine(hz) + 0.3f * tri.Triangle(hz)) * std::exp(-t / 0.045f) * Attack(t, 0.003f) *
             EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> WheelHit(std::size_t frames) {
  // A wooden knock on the wheel's rim with a small bell-like ding in it.
  std::vector<float> out(frames);
  Noise noise(0xC0FFEEu);
  Biquad wood;
  wood.Set(Biquad::Shape::BandPass, 950.0f, 8.0f);
  Oscillator body, ding;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float v = 3.0f * wood.Process(noise.Next()) * std::exp(-t / 0.03f) +
                    0.5f * body.Sine(Glide(700.0f, 560.0f, t, 0.05f)) * std::exp(-t / 0.045f) +
                    0.22f * ding.Triangle(2637.0f) * std::exp(-t / 0.08f);
    out[i] = v * Attack(t, 0.0005f) * EdgeFade(i, frames, 64);
  }
  return out;
}

}  // namespace

std::vector<EffectRecipe> InterfaceEffects() {
  return {
      {"ButtonClick", 0.09f, ButtonClick}, {"TriangleClick", 0.14f, TriangleClick}, {"FailedClick", 0.30f, FailedClick},
      {"DotPickup", 0.20f, DotPickup},     {"VolumeChange", 0.15f, VolumeChange},   {"WheelHit", 0.25f, WheelHit},
  };
}

}  // namespace snail::sound
