#pragma once
// A tiny synthesiser for the client's sounds: notes with a few harmonics and a soft envelope,
// bell-like chimes, pitch sweeps and clicks of filtered noise, mixed into one mono track.
// Everything is deterministic, so every build writes the same files.

#include <cstdint>
#include <vector>

namespace tobrin::soundgen {

inline constexpr int kSampleRate = 22050;

class Track {
 public:
  explicit Track(double seconds);

  // A note: frequency in Hz, start and length in seconds, peak level 0..1, the weights of the
  // 2nd and 3rd harmonics (timbre); attack and release shape its ends.
  void Note(double hz, double start, double length, double level, double second = 0.3,
            double third = 0.1);
  // A bell: inharmonic partials that ring out over length seconds.
  void Chime(double hz, double start, double length, double level);
  // A pitch that slides from hz0 to hz1.
  void Sweep(double hz0, double hz1, double start, double length, double level);
  // A short burst of low-passed noise (a card touching the table).
  void Click(double start, double length, double level, double smoothness);

  // 16-bit samples, scaled so that the loudest point is at peak (1 = full scale).
  std::vector<int16_t> Samples(double peak) const;
  double Seconds() const { return static_cast<double>(mix_.size()) / kSampleRate; }

 private:
  void Add(double start, double length, double level,
           double (*wave)(double t, double length, const double* args), const double* args);

  std::vector<double> mix_;
  uint32_t noise_ = 0x2545F491u;
};

// Frequency of a note: semitones from A4 (440 Hz).
double Pitch(int semitonesFromA4);

}  // namespace tobrin::soundgen
