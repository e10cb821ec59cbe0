// What the test audio server's null sink played, read back from the recording of its monitor that
// scripts/test.sh keeps (the file named by VELT_SINK_RECORDING). Times are milliseconds of the
// recording counted from a mark, so they follow the sink's own clock.
//
// Under Wine the MCI position runs up to ~0.67 s ahead of the sound, and a stopped sound still
// plays out what was queued (0.4-0.6 s): windows a test asks about must allow for both.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

class SoundSink {
 public:
  static constexpr int kRate = 8000;

  SoundSink();

  // Empty when the recording can be read, otherwise why not.
  const std::string& Problem() const { return problem_; }

  // From now on: later times count from here.
  void Mark();
  // How much has been recorded since the mark.
  DWORD Elapsed() const;

  // The recording's samples (8000 a second, mono) between `fromMs` and `toMs` after the mark. Waits,
  // pumping the thread's messages, until the recording holds that span.
  std::vector<int16_t> Samples(DWORD fromMs, DWORD toMs) const;
  // Their root mean square (full scale 32767).
  double Loudness(DWORD fromMs, DWORD toMs) const;
  bool Heard(DWORD fromMs, DWORD toMs) const { return Loudness(fromMs, toMs) > kSilence; }
  bool Silent(DWORD fromMs, DWORD toMs) const { return !Heard(fromMs, toMs); }

 private:
  // The null sink plays digital zeros between sounds; anything above this is a sound.
  static constexpr double kSilence = 100;

  struct CloseFile {
    void operator()(HANDLE h) const { CloseHandle(h); }
  };

  int64_t Frames() const;

  std::string problem_;
  std::unique_ptr<void, CloseFile> file_;
  int64_t mark_ = 0;  // in frames
};

}  // namespace test
