// The small sounds of what a player does in a lane and what befalls the snail: a tap, a charge
// winding up, letting go of it, the super push, hiding in the shell, the falcon's strike and
// running into a barrier. Short and soft: the farts and sneezes stay the jokes.
#include <cmath>

#include "art/sound/Dsp.h"
#include "art/sound/EffectRecipe.h"

namespace snail::sound {
namespace {

std::vector<float> Tap(std::size_t frames) {
  // A soft wooden "tok": a falling sine on a breath of filtered noise, done in 60 ms.
  std::vector<float> out(frames);
  Oscillator body;
  Noise noise(0x7A9u);
  Biquad knock;
  knock.Set(Biquad::Shape::BandPass, 1800.0f, 3.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float v = body.Sine(Glide(620.0f, 380.0f, t, 0.03f)) * std::exp(-t / 0.018f) +
                    0.8f * knock.Process(noise.Next()) * std::exp(-t / 0.006f);
    out[i] = v * Attack(t) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> Charge(std::size_t frames) {
  // A wind-up that climbs while the button is held: a triangle rising an octave, swelling.
  std::vector<float> out(frames);
  Oscillator tone, shimmer;
  const float seconds = static_cast<float>(frames) * kSamplePeriod;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float hz = Glide(330.0f, 660.0f, t, seconds);
    const float swell = 0.35f + 0.65f * t / seconds;
    const float v = tone.Triangle(hz) + 0.25f * shimmer.Sine(hz * 2.01f) * (0.5f + 0.5f * std::sin(kTwoPi * 18 * t));
    out[i] = v * swell * Attack(t, 0.02f) * EdgeFade(i, frames, 256);
  }
  return out;
}

std::vector<float> Release(std::size_t frames) {
  // Letting go: a short, soft downward "pew".
  std::vector<float> out(frames);
  Oscillator tone;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    out[i] = tone.Triangle(Glide(880.0f, 440.0f, t, 0.08f)) * std::exp(-t / 0.04f) * Attack(t, 0.003f) *
             EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> SuperPush(std::size_t frames) {
  // The full charge bursting out: a whoosh of noise sweeping up with a bright ping on top.
  std::vector<float> out(frames);
  Noise noise(0x5EEDu);
  Biquad sweep;
  Oscillator ping;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    if (i % 32 == 0) sweep.Set(Biquad::Shape::BandPass, Glide(500.0f, 3500.0f, t, 0.2f), 2.0f);
    const float v = 1.6f * sweep.Process(noise.Next()) * std::sin(3.14159f * std::min(t / 0.25f, 1.0f)) +
                    0.35f * ping.Sine(1568.0f) * std::exp(-t / 0.07f);
    out[i] = v * Attack(t, 0.004f) * EdgeFade(i, frames, 128);
  }
  return out;
}

std::vector<float> Hide(std::size_t frames) {
  // The shell closing: two hollow clicks close together, "k-tock".
  std::vector<float> out(frames);
  Noise noise(0x5E11u);
  Biquad hollow;
  hollow.Set(Biquad::Shape::BandPass, 1100.0f, 6.0f);
  Oscillator low;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const bool second = t >= 0.045f;
    const float since = second ? t - 0.045f : t;
    const float level = (second ? 1.0f : 0.6f) * std::exp(-since / 0.02f);
    const float v = 3.0f * hollow.Process(noise.Next()) + 0.6f * low.Sine(second ? 300.0f : 420.0f);
    out[i] = v * level * Attack(since, 0.0005f) * EdgeFade(i, frames, 64);
  }
  return out;
}

std::vector<float> FalconDive(std::size_t frames) {
  // The falcon strikes: a whistle falling fast, then a feathery thump.
  std::vector<float> out(frames);
  Oscillator whistle, thud;
  Noise noise(0xFA1Cu);
  OnePole feathers;
  feathers.SetCutoff(1200.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float dive =
        t < 0.22f ? whistle.Sine(Glide(2600.0f, 900.0f, t, 0.22f)) * std::min(1.0f, t / 0.05f) * (1.0f - t / 0.22f)
                  : 0.0f;
    const float hit = t >= 0.2f ? std::exp(-(t - 0.2f) / 0.06f) : 0.0f;
    const float v =
        0.6f * dive + hit * (thud.Sine(Glide(180.0f, 90.0f, t - 0.2f, 0.1f)) + 1.5f * feathers.LowPass(noise.Next()));
    out[i] = v * EdgeFade(i, frames, 128);
  }
  return out;
}

std::vector<float> BarrierHit(std::size_t frames) {
  // The snail bumps into the barrier: a dull wooden "bonk".
  std::vector<float> out(frames);
  Oscillator body, overtone;
  Noise noise(0xB0Bu);
  Biquad wood;
  wood.Set(Biquad::Shape::BandPass, 600.0f, 4.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float hz = Glide(240.0f, 170.0f, t, 0.08f);
    const float v = body.Sine(hz) * std::exp(-t / 0.07f) + 0.3f * overtone.Sine(hz * 2.7f) * std::exp(-t / 0.03f) +
                    2.0f * wood.Process(noise.Next()) * std::exp(-t / 0.015f);
    out[i] = v * Attack(t, 0.001f) * EdgeFade(i, frames, 64);
  }
  return out;
}

}  // namespace

std::vector<EffectRecipe> ActionEffects() {
  return {
      {"Tap", 0.08f, Tap},
      {"Charge", 0.45f, Charge},
      {"Release", 0.12f, Release},
      {"SuperPush", 0.3f, SuperPush},
      {"Hide", 0.12f, Hide},
      {"FalconDive", 0.45f, FalconDive},
      {"BarrierHit", 0.25f, BarrierHit},
  };
}

}  // namespace snail::sound
