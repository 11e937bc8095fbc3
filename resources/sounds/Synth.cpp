/*
 * Implements the Track synthesiser. Note, Chime and Sweep pack their parameters into a small array
 * and pass Add a captureless lambda that gives one sample at time t; Add scales that sample and
 * sums it into mix_. Click writes filtered noise into mix_ directly, using the track's own
 * generator state. Samples runs last and normalises the whole mix to 16-bit.
 */
#include "resources/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace tobrin::soundgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kAttack = 0.008;

// Rises over the attack, holds, and falls to zero at the end, so no note clicks.
double Envelope(double t, double length) {
  // Release is 40% of the length but at most 80 ms, so a 0.12 s note gets 48 ms.
  double release = std::min(0.08, length * 0.4);
  double up = std::min(1.0, t / kAttack);
  double down = std::clamp((length - t) / release, 0.0, 1.0);
  return up * down * std::exp(-1.5 * t / length);
}
}  // namespace

double Pitch(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Track::Track(double seconds) : mix_(static_cast<size_t>(seconds * kSampleRate), 0.0) {}

void Track::Add(double start, double length, double level,
                double (*wave)(double t, double length, const double* args), const double* args) {
  auto first = static_cast<size_t>(start * kSampleRate);
  auto count = static_cast<size_t>(length * kSampleRate);
  // Samples past the track's end are dropped, so a sound that overruns is cut off. t counts from
  // the sound's own start, not from the track's start.
  for (size_t i = 0; i < count && first + i < mix_.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    mix_[first + i] += level * wave(t, length, args);
  }
}

void Track::Note(double hz, double start, double length, double level, double second,
                 double third) {
  const double args[3] = {hz, second, third};
  Add(
      start, length, level,
      [](double t, double len, const double* a) {
        double p = kTwoPi * a[0] * t;
        double v = std::sin(p) + a[1] * std::sin(2 * p) + a[2] * std::sin(3 * p);
        // Dividing by 1 + second + third keeps the harmonic sum within about ±1 before the
        // envelope; weights 0.25 and 0.05 give a divisor of 1.3.
        return Envelope(t, len) * v / (1 + a[1] + a[2]);
      },
      args);
}

void Track::Chime(double hz, double start, double length, double level) {
  const double args[1] = {hz};
  Add(
      start, length, level,
      [](double t, double len, const double* a) {
        static constexpr double kPartials[4][2] = {
            {1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}, {8.93, 0.12}};
        double v = 0;
        for (const auto& [ratio, weight] : kPartials) {
          v += weight * std::sin(kTwoPi * a[0] * ratio * t) * std::exp(-ratio * 3.0 * t / len);
        }
        double up = std::min(1.0, t / 0.002);
        double down = std::clamp((len - t) / 0.02, 0.0, 1.0);
        // 1.87 is the sum of the four partial weights. The 2 ms ramp in and the 20 ms ramp out
        // keep the chime's ends from clicking.
        return up * down * v / 1.87;
      },
      args);
}

void Track::Sweep(double hz0, double hz1, double start, double length, double level) {
  const double args[2] = {hz0, hz1};
  Add(
      start, length, level,
      [](double t, double len, const double* a) {
        // The phase of a linear glide from a[0] to a[1].
        double phase = kTwoPi * (a[0] * t + (a[1] - a[0]) * t * t / (2 * len));
        return Envelope(t, len) * std::sin(phase);
      },
      args);
}

void Track::Click(double start, double length, double level, double smoothness) {
  auto first = static_cast<size_t>(start * kSampleRate);
  auto count = static_cast<size_t>(length * kSampleRate);
  double low = 0;
  for (size_t i = 0; i < count && first + i < mix_.size(); ++i) {
    // This is a linear congruential step. Unsigned overflow wraps modulo 2^32, and the state
    // carries across calls, so a later click continues the same sequence.
    noise_ = noise_ * 1664525u + 1013904223u;
    double white = static_cast<double>(noise_ >> 8) / (1 << 23) - 1.0;
    // This is a one-pole low-pass. With smoothness 0.8, low moves only 20% of the way toward each
    // new white value.
    low += (white - low) * (1.0 - smoothness);
    double t = static_cast<double>(i) / kSampleRate;
    mix_[first + i] += level * low * std::exp(-t * 6.0 / length) * std::min(1.0, t / 0.001);
  }
}

std::vector<int16_t> Track::Samples(double wanted) const {
  double peak = 0;
  for (double v : mix_) peak = std::max(peak, std::abs(v));
  // A silent mix gives scale 0 instead of dividing by zero. With wanted 0.89, the loudest sample
  // becomes 29163.
  double scale = peak > 0 ? wanted * 32767 / peak : 0;
  std::vector<int16_t> out(mix_.size());
  std::transform(mix_.begin(), mix_.end(), out.begin(),
                 [&](double v) { return static_cast<int16_t>(std::lround(v * scale)); });
  return out;
}

}  // namespace tobrin::soundgen
