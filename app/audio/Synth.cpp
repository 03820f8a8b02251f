#include "audio/Synth.h"

#include <cmath>
#include <cstdint>

namespace audio {
namespace {

// A well-mixed hash of a step number and the part's place: noise that is the same on every run.
float Noise(std::int64_t step, std::size_t part) {
  std::uint64_t z = static_cast<std::uint64_t>(step) * 0x9E3779B97F4A7C15ull + (part + 1) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

// One cycle of a wave, at `cycle` (0 to 1) through it.
double Wave(content::SoundPart::Wave wave, double cycle) {
  constexpr double kTau = 6.283185307179586;
  switch (wave) {
    case content::SoundPart::Wave::Sine: return std::sin(kTau * cycle);
    case content::SoundPart::Wave::Square: return cycle < 0.5 ? 1.0 : -1.0;
    case content::SoundPart::Wave::Saw: return 2.0 * cycle - 1.0;
    case content::SoundPart::Wave::Triangle: return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
  }
  return 0.0;
}

double Envelope(const content::SoundPart& part, double local) {
  double level = 1.0;
  if (part.attack > 0 && local < part.attack) level *= local / part.attack;
  const double left = part.duration - local;
  if (part.release > 0 && left < part.release) level *= left / part.release;
  if (part.decay > 0) level *= std::exp(-local / part.decay);
  return level;
}

}  // namespace

float SampleAt(const content::SoundClip& clip, double seconds) {
  if (seconds < 0 || seconds >= clip.length) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = 0; i < clip.parts.size(); ++i) {
    const content::SoundPart& part = clip.parts[i];
    double local = seconds - part.start;
    if (local < 0) continue;
    if (part.repeat > 0) local = std::fmod(local, part.repeat);
    if (local >= part.duration) continue;
    double value = 0.0;
    if (part.kind == content::SoundPart::Kind::Tone) {
      // The phase of a linear glide from frequency to endFrequency, in cycles.
      const double glide = (part.endFrequency - part.frequency) / part.duration;
      const double cycles = part.frequency * local + 0.5 * glide * local * local;
      value = Wave(part.wave, cycles - std::floor(cycles));
    } else {
      value = Noise(static_cast<std::int64_t>(std::floor(local * part.frequency)), i);
    }
    sum += part.gain * Envelope(part, local) * value;
  }
  return static_cast<float>(sum);
}

}  // namespace audio
