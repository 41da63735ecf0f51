// The small signal toolkit the game's sounds are made with: oscillators, filters, noise, envelopes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace snail::sound {

constexpr int kSampleRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Seconds per sample: multiplying by it is cheaper than dividing by the rate in inner loops.
constexpr float kSamplePeriod = 1.0f / kSampleRate;

// Equal temperament from A4 = 440 Hz; 60 is middle C (C4).
inline float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Deterministic white noise in −1 … 1, so every sound comes out the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  std::uint32_t state_;
};

// sin(2π·phase) for a phase in 0 … 1, to about 1e-4: cheaper than std::sin and plenty for sound.
inline float SinCycle(float phase) {
  // Fold into −¼ … ¼ of a cycle, where an odd polynomial fits sine closely.
  float x = phase < 0.5f ? phase : phase - 1.0f;  // −½ … ½
  if (x > 0.25f)
    x = 0.5f - x;
  else if (x < -0.25f)
    x = -0.5f - x;
  const float y = kTwoPi * x;
  const float y2 = y * y;
  return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040))));
}

// A sine at a fixed frequency by the two-term recurrence: one multiply and one subtract per sample,
// for the partials of bells and bodies of drums whose pitch does not move.
class SineResonator {
 public:
  // Primed with sin(−w) and sin(−2w), so the first sample is sin(0).
  explicit SineResonator(float hz)
      : k_(2.0f * std::cos(kTwoPi * hz * kSamplePeriod)),
        y1_(-std::sin(kTwoPi * hz * kSamplePeriod)),
        y2_(-std::sin(2.0f * kTwoPi * hz * kSamplePeriod)) {}
  float Next() {
    const float y = k_ * y1_ - y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float k_, y1_, y2_;
};

// An exponential fall by a time constant, one multiplication per sample.
class Decay {
 public:
  explicit Decay(float seconds, float start = 1.0f)
      : value_(start), factor_(seconds > 0 ? std::exp(-1.0f / (seconds * kSampleRate)) : 0.0f) {}
  float Next() {
    const float v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  float value_;
  float factor_;
};

// The band-limiting step correction of a phase jump at `t` (phase 0 … 1, step `dt` per sample),
// which keeps square and saw waves from sounding harsh at high notes.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// A phase accumulator with the classic chip waveforms.
class Oscillator {
 public:
  // Advances by `hz` and returns a pulse wave of duty `width` (0.5 is a square), band-limited.
  float Pulse(float hz, float width) {
    const float dt = hz * kSamplePeriod;
    float v = phase_ < width ? 1.0f : -1.0f;
    v += PolyBlep(phase_, dt);
    float down = phase_ - width;
    if (down < 0) down += 1.0f;
    v -= PolyBlep(down, dt);
    Step(dt);
    return v;
  }
  float Triangle(float hz) {
    const float dt = hz * kSamplePeriod;
    float v = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
    Step(dt);
    return v;
  }
  float Saw(float hz) {
    const float dt = hz * kSamplePeriod;
    float v = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
    Step(dt);
    return v;
  }
  float Sine(float hz) {
    float v = SinCycle(phase_);
    Step(hz * kSamplePeriod);
    return v;
  }
  float phase() const { return phase_; }

 private:
  // Frequencies stay below the sample rate, so one wrap per step is enough.
  void Step(float dt) {
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
  }
  float phase_ = 0;
};

// A first-order low-pass (and, by difference, high-pass) filter.
class OnePole {
 public:
  void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz * kSamplePeriod); }
  float LowPass(float x) { return y_ += a_ * (x - y_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

// A second-order filter (the usual cookbook shapes), for formants, resonant pings and noise bands.
class Biquad {
 public:
  enum class Shape { LowPass, HighPass, BandPass };
  void Set(Shape shape, float hz, float q) {
    const float w = kTwoPi * std::min(hz, 0.45f * kSampleRate) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    float b0, b1, b2;
    switch (shape) {
      case Shape::LowPass:
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = (1 - c) / 2;
        break;
      case Shape::HighPass:
        b0 = (1 + c) / 2;
        b1 = -(1 + c);
        b2 = (1 + c) / 2;
        break;
      default:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;  // band-pass, 0 dB at the centre
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// Attack, decay to a sustain level, release after `gate` seconds. Linear attack, exponential
// decay and release, so notes start without a click and fade naturally.
struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.1f;     // seconds for the decay's time constant
  float sustain = 0.6f;   // level 0 … 1
  float release = 0.05f;  // seconds for the release's time constant

  // The level at `t` seconds for a note held `gate` seconds.
  float At(float t, float gate) const {
    const float held = t < gate ? t : gate;
    float level = held < attack ? held / attack : sustain + (1.0f - sustain) * std::exp(-(held - attack) / decay);
    if (t > gate) level *= std::exp(-(t - gate) / release);
    return level;
  }
  // Seconds after the gate when the note has faded below −48 dB, under everything else playing.
  float Tail() const { return release * 5.5f; }
};

// An Envelope played sample by sample: the same curve as Envelope::At, without an exp per sample.
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& e, float gate)
      : sustain_(e.sustain),
        attack_(std::max(1, static_cast<int>(e.attack * kSampleRate))),
        gate_(static_cast<int>(gate * kSampleRate)),
        decay_(e.decay),
        release_(e.release) {}
  float Next() {
    float level;
    if (i_ < gate_ && i_ < attack_)
      level = held_ = static_cast<float>(i_) / static_cast<float>(attack_);
    else if (i_ < gate_)
      level = held_ = sustain_ + (1.0f - sustain_) * decay_.Next();
    else
      level = held_ * release_.Next();
    ++i_;
    return level;
  }

 private:
  float sustain_;
  int attack_;
  int gate_;
  Decay decay_;
  Decay release_;
  float held_ = 0;
  int i_ = 0;
};

// From `from` to `to` Hz over `seconds`, evenly in pitch, then holding `to`.
inline float Glide(float from, float to, float t, float seconds) {
  return from * std::pow(to / from, std::min(t / seconds, 1.0f));
}

// A linear rise to full level over `seconds`: an effect's start without a click.
inline float Attack(float t, float seconds = 0.001f) { return std::min(1.0f, t / seconds); }

// Fades a sound's first and last few samples so it starts and ends at silence.
inline float EdgeFade(std::size_t i, std::size_t n, std::size_t fadeSamples) {
  if (i < fadeSamples) return static_cast<float>(i) / static_cast<float>(fadeSamples);
  if (i + fadeSamples >= n) return static_cast<float>(n - 1 - i) / static_cast<float>(fadeSamples);
  return 1.0f;
}

}  // namespace snail::sound
