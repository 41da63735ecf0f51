// The voices of the game's music.
#include "art/sound/Instruments.h"

#include <algorithm>
#include <cmath>

#include "art/sound/Dsp.h"

namespace snail::sound {
namespace {

// Samples in one second as a float: a sample count divided by it gives seconds, and seconds times
// it give a count.
constexpr float kSecond = static_cast<float>(kSampleRate);

// Drops any fraction of a sample. The length must not be negative, since such a value cannot be
// converted to an unsigned size.
std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kSecond); }

// The buffer covers the shortened hold plus the envelope's tail: a gate of 22050 samples holds for
// 0.425 s, and a pulse lead adds 0.33 s of release. `width` has no effect when `triangle` is set.
std::vector<float> Lead(float hz, int gate, float width, float cutoff, bool triangle) {
  // Notes are played a little short, which gives the lead its bounce.
  const float held = static_cast<float>(gate) * 0.85f / kSecond;
  Envelope env = triangle ? Envelope{0.004f, 0.2f, 0.7f, 0.07f} : Envelope{0.003f, 0.12f, 0.55f, 0.06f};
  const std::size_t n = Samples(held + env.Tail());
  std::vector<float> out(n);
  Oscillator osc;
  OnePole tone;
  tone.SetCutoff(cutoff);
  // This must get the same `held` as the buffer length above, so that the release fills exactly
  // the tail. It moves on one sample per call, so call it once per sample.
  EnvelopeRun level(env, held);
  // A quick scoop down into the pitch: the "boing" of a bouncy lead. The pitch moves slowly, so it
  // is worked out once every few samples.
  constexpr std::size_t kControlStep = 16;
  // Decay counts calls, and this one is called once in 16 samples, so its time constant is divided
  // by 16 to remain 12 ms of sound. It starts 2% sharp: 440 Hz begins at 448.8 Hz.
  Decay scoop(0.012f / static_cast<float>(kControlStep), 0.02f);
  float f = hz;
  for (std::size_t i = 0; i < n; ++i) {
    // Between these steps f keeps its last value. The vibrato grows from 0.15 s to its full 0.5%
    // at 0.4 s, and fmod keeps its phase in the 0 … 1 range that SinCycle needs.
    if (i % kControlStep == 0) {
      const float t = static_cast<float>(i) * kSamplePeriod;
      f = hz * (1.0f + scoop.Next());
      // Vibrato that eases in after the note has sounded a moment, like a singer's.
      if (t > 0.15f) f *= 1.0f + 0.005f * std::min((t - 0.15f) * 4.0f, 1.0f) * SinCycle(std::fmod(5.5f * t, 1.0f));
    }
    const float v = triangle ? 1.3f * osc.Triangle(f) : osc.Pulse(f, width);
    // The envelope comes after the filter, so the filter's own ringing fades too. The note starts
    // at zero and ends near 0.4% of its held level, which is why there is no EdgeFade here.
    out[i] = tone.LowPass(v) * level.Next();
  }
  return out;
}

std::vector<float> Bell(float hz, int gate) {
  // A glockenspiel bar: a bright strike that dies into the fundamental.
  const float held = std::max(static_cast<float>(gate) / kSecond, 0.3f);
  const std::size_t n = Samples(held + 0.6f);
  std::vector<float> out(n);
  // The partials sit at a free bar's uneven ratios, not at whole multiples, which is what makes
  // the tone metallic. The highest stays under half the sample rate while hz is below about 4080.
  SineResonator p1(hz), p2(hz * 2.756f), p3(hz * 5.404f);
  Decay d1(0.45f), d2(0.12f, 0.35f), d3(0.04f, 0.12f), damp(0.12f);
  const std::size_t gateAt = Samples(held);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    float v = p1.Next() * d1.Next() + p2.Next() * d2.Next() + p3.Next() * d3.Next();
    v *= std::min(1.0f, t / 0.001f);
    // The damper is stepped only after the gate, so its fall starts from 1 there and not from the
    // start of the note.
    if (i > gateAt) v *= damp.Next();
    out[i] = v * EdgeFade(i, n, 64);
  }
  return out;
}

std::vector<float> PluckBass(float hz, int gate) {
  // A plucked string: a burst of soft noise circulating in a delay line one period long, losing
  // its highs on each pass, over a sine that gives it weight.
  const float held = static_cast<float>(gate) / kSecond;
  const std::size_t n = Samples(held + 0.12f);
  // One period in whole samples: 110 Hz gives 401. At least 2, so that a cell and its neighbour
  // are different cells when they are averaged below.
  const auto period = static_cast<std::size_t>(std::max(2L, std::lround(kSecond / hz)));
  std::vector<float> line(period);
  // Seeding from the pitch gives the same burst each time a pitch is rendered.
  Noise noise(static_cast<std::uint32_t>(hz * 1000));
  OnePole soft;
  soft.SetCutoff(1800.0f);
  for (float& s : line) s = soft.LowPass(noise.Next()) * 2.5f;
  // The line goes round hz times a second, so this factor per pass brings the string to a
  // thousandth after 1.4 s at any pitch. At 110 Hz that is 154 passes of about 0.956 each. The
  // averaging makes high tones die sooner.
  const float loss = std::pow(0.001f, 1.0f / (hz * 1.4f));
  std::vector<float> out(n);
  OnePole tone;
  tone.SetCutoff(2200.0f);
  SineResonator sub(hz);
  Decay body(0.35f, 0.7f), damp(0.025f);
  const std::size_t gateAt = Samples(held);
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float s = line[at];
    const std::size_t next = at + 1 == period ? 0 : at + 1;
    // Averaging with the next cell is the low-pass that dulls the string on each pass. The old
    // value was saved in s first, as it is still to be heard in this sample.
    line[at] = loss * 0.5f * (s + line[next]);
    at = next;
    float v = tone.LowPass(s) * 0.8f + sub.Next() * body.Next();
    v *= std::min(1.0f, t / 0.002f);
    if (i > gateAt) v *= damp.Next();
    out[i] = v * EdgeFade(i, n, 32);
  }
  return out;
}

std::vector<float> ChordStab(float hz, int gate) {
  // The hold is capped at 0.12 s, so longer gates give the same sound, 0.285 s with its tail.
  const float held = std::min(static_cast<float>(gate) / kSecond, 0.12f);
  const Envelope env{0.002f, 0.05f, 0.25f, 0.03f};
  const std::size_t n = Samples(held + env.Tail());
  std::vector<float> out(n);
  Oscillator osc;
  OnePole tone;
  tone.SetCutoff(2000.0f);
  EnvelopeRun level(env, held);
  for (std::size_t i = 0; i < n; ++i) out[i] = 0.5f * tone.LowPass(osc.Pulse(hz, 0.5f)) * level.Next();
  return out;
}

std::vector<float> Kick(int variant) {
  const std::size_t n = Samples(0.32f);
  std::vector<float> out(n);
  Oscillator osc;
  // The variant changes only the noise, so takes differ in their click while the body stays the
  // same.
  Noise noise(17u + static_cast<std::uint32_t>(variant));
  OnePole click;
  click.SetCutoff(3000.0f);
  // The pitch starts at 48 + 120 = 168 Hz and is near 92 Hz after 25 ms, settling towards 48.
  Decay drop(0.025f, 120.0f), body(0.16f), snap(0.003f, 0.3f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    float v = osc.Sine(48.0f + drop.Next()) * body.Next() + click.LowPass(noise.Next()) * snap.Next();
    // tanh rounds off the peaks and holds the result within −1 … 1 however the body and click add
    // up.
    v = std::tanh(1.4f * v * std::min(1.0f, t * 1000.0f));
    out[i] = v * EdgeFade(i, n, 64);
  }
  return out;
}

std::vector<float> Snare(int variant) {
  const std::size_t n = Samples(0.22f);
  std::vector<float> out(n);
  Oscillator body;
  Noise noise(29u + static_cast<std::uint32_t>(variant) * 7u);
  Biquad crisp;
  crisp.Set(Biquad::Shape::HighPass, 1400.0f, 0.7f);
  // The noise rattle outlasts the pitched body, 65 ms against 35 ms, so the hit ends as a hiss.
  Decay tone(0.035f, 0.55f), rattle(0.065f, 0.8f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    const float v = body.Sine(185.0f) * tone.Next() + crisp.Process(noise.Next()) * rattle.Next();
    out[i] = v * std::min(1.0f, t * 2000.0f) * EdgeFade(i, n, 64);
  }
  return out;
}

std::vector<float> Clap(int variant) {
  const std::size_t n = Samples(0.25f);
  std::vector<float> out(n);
  Noise noise(41u + static_cast<std::uint32_t>(variant) * 5u);
  Biquad band;
  band.Set(Biquad::Shape::BandPass, 1300.0f, 1.1f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    // Three hands a few milliseconds apart, then the room.
    float level = 0;
    // The loudest hand wins instead of the hands being summed, so overlaps never push the level
    // over 1. When the second hand lands, the first is already down to about 0.1.
    for (float at : {0.0f, 0.009f, 0.018f})
      if (t >= at) level = std::max(level, std::exp(-(t - at) / 0.004f));
    // The room starts at 0.6 under the third hand and takes over about 2 ms later, when that hand
    // has fallen below it.
    if (t >= 0.018f) level = std::max(level, 0.6f * std::exp(-(t - 0.018f) / 0.06f));
    out[i] = 2.2f * band.Process(noise.Next()) * level * EdgeFade(i, n, 64);
  }
  return out;
}

// `seconds` is the length and `decay` the time constant. The two hats are cut at about 2% and 4%
// of their starting level, and EdgeFade takes them from there to silence.
std::vector<float> Hat(int variant, float seconds, float decay) {
  const std::size_t n = Samples(seconds);
  std::vector<float> out(n);
  Noise noise(53u + static_cast<std::uint32_t>(variant) * 11u);
  Biquad air;
  air.Set(Biquad::Shape::HighPass, 7000.0f, 0.7f);
  Decay fall(decay, 0.7f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    out[i] = air.Process(noise.Next()) * fall.Next() * std::min(1.0f, t * 2000.0f) * EdgeFade(i, n, 32);
  }
  return out;
}

std::vector<float> Shaker(int variant) {
  const std::size_t n = Samples(0.09f);
  std::vector<float> out(n);
  Noise noise(67u + static_cast<std::uint32_t>(variant) * 13u);
  Biquad band;
  band.Set(Biquad::Shape::BandPass, 5500.0f, 1.5f);
  Decay fall(0.03f, 1.2f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    // The 12 ms rise against the 30 ms fall makes a swish instead of a hit, with the level peaking
    // near 0.8.
    out[i] = band.Process(noise.Next()) * std::min(1.0f, t / 0.012f) * fall.Next() * EdgeFade(i, n, 32);
  }
  return out;
}

std::vector<float> Crash() {
  const std::size_t n = Samples(1.6f);
  std::vector<float> out(n);
  Noise noise(79u);
  Biquad air, shimmer;
  air.Set(Biquad::Shape::HighPass, 3500.0f, 0.7f);
  shimmer.Set(Biquad::Shape::BandPass, 6200.0f, 2.0f);
  Decay fall(0.42f, 0.4f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kSamplePeriod;
    // Both filters must take the same noise sample; a second call to Next would feed them
    // unrelated noise.
    const float x = noise.Next();
    out[i] = (air.Process(x) + shimmer.Process(x)) * fall.Next() * std::min(1.0f, t * 500.0f) * EdgeFade(i, n, 256);
  }
  return out;
}

}  // namespace

// Relies on the enum's order: Kick and everything declared after it count as drums, so a pitched
// instrument must be declared before Kick.
bool IsDrum(Instrument instrument) { return instrument >= Instrument::Kick; }

std::vector<float> RenderNote(Instrument instrument, float hz, int gateSamples, int variant) {
  switch (instrument) {
    case Instrument::SquareLead:
      return Lead(hz, gateSamples, 0.5f, 4200.0f, false);
    case Instrument::PulseLead:
      return Lead(hz, gateSamples, 0.25f, 5000.0f, false);
    case Instrument::TriangleLead:
      return Lead(hz, gateSamples, 0.5f, 6000.0f, true);
    case Instrument::Bell:
      return Bell(hz, gateSamples);
    case Instrument::PluckBass:
      return PluckBass(hz, gateSamples);
    case Instrument::ChordStab:
      return ChordStab(hz, gateSamples);
    case Instrument::Kick:
      return Kick(variant);
    case Instrument::Snare:
      return Snare(variant);
    case Instrument::Clap:
      return Clap(variant);
    case Instrument::Hat:
      return Hat(variant, 0.07f, 0.018f);
    case Instrument::OpenHat:
      return Hat(variant, 0.3f, 0.09f);
    case Instrument::Shaker:
      return Shaker(variant);
    case Instrument::Crash:
      return Crash();
  }
  // Reached only by a value that matches no case; the result is then an empty note.
  return {};
}

// The returned reference stays good while the cache lives, because a std::map does not move its
// entries when others are added and nothing here removes one. There is no lock, so calls on one
// cache must not overlap.
const std::vector<float>& NoteCache::Note(Instrument instrument, int midi, int gateSamples, int variant) {
  // Whatever the sound does not depend on is zeroed before the key is made. Otherwise the same
  // kick asked for with two gate lengths would be rendered and stored twice.
  if (IsDrum(instrument)) midi = gateSamples = 0;
  if (!IsDrum(instrument) || instrument == Instrument::Crash) variant = 0;  // a crash rings too long to hear a repeat
  auto key = std::make_tuple(instrument, midi, gateSamples, variant);
  // Looked up first because the arguments of emplace are worked out before the call, which would
  // render the note even when it is already stored.
  auto it = notes_.find(key);
  if (it == notes_.end())
    it = notes_.emplace(key, RenderNote(instrument, MidiToHz(static_cast<float>(midi)), gateSamples, variant)).first;
  return it->second;
}

}  // namespace snail::sound
