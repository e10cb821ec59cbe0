// Files modelled on published WAV-parser bugs, with what the reader makes of each: read natively
// under the sanitizers and through the shipped DLL under Wine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tests/native/manager/wav_fixture.h"

namespace manager::testing {

// The expected messages carry the file's name, so a test has to hand the bytes to the reader as
// h.wav for the texts to match.
struct HostileWav {
  const char* name;
  Bytes file;
  std::optional<std::string> message;  // none: read without error
  // Bytes of samples expected in the buffer. They follow what the file holds, not what the chunk
  // claims: data claiming 5000 bytes with 401 present gives 402, the pad byte included. It is 0
  // for each refused file, and also for a file read without error that reaches no samples.
  size_t bufferBytes;
};

// A chunk that starts inside the RIFF size must also end inside it. The size counts from byte 8:
// with 40, RIFF ends at byte 48, within the data chunk that starts at 36, and the file is refused;
// with 28 it ends at 36, so data is not looked at and the file reads with no samples. A RIFF size
// of 0xFFFFFFFF lets an oversized data or LIST claim pass.
inline std::vector<HostileWav> HostileWavs() {
  // n must not exceed the size of b, since the end iterator is computed without a check.
  const auto truncated = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + n); };
  // The cuts rely on this layout of 444 bytes: RIFF header 0 to 11, fmt header 12 to 19, fmt
  // fields 20 to 35, data header 36 to 43, then the samples. A cut at 10 falls in the WAVE tag, 30
  // leaves 10 of the 16 fmt bytes, and 40 leaves data's id without its size, which ends the walk
  // with no error.
  const Bytes good = Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))});
  // For a short fmt it matters which fields are present: 8 bytes end after the sample rate, before
  // the bytes per second, and give the division error, while 12 bytes hold both and are read. Fact
  // counts far above what 256 data bytes can decode to leave the buffer at 256. The last file is
  // joined by hand because Chunk pads an odd payload; its RIFF size, 4 + 28 + 9, counts no pad.
  return {
      {"fmt of 0 bytes", Riff({Chunk("fmt ", {}), Chunk("data", Samples(8))}), "h.wav: No 'fmt ' chunk", 0},
      {"fmt of 2 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 2)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"fmt of 8 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 8)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"fmt of 12 bytes, no bits", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 12)), Chunk("data", Samples(8))}),
       std::nullopt, 8},
      {"fmt of 15 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 15)), Chunk("data", Samples(8))}),
       std::nullopt, 8},
      {"fmt of 51 bytes", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 51))}),
       "h.wav: ADPCM, unexpected number of coefficients", 0},
      {"fmt of 0xFFFFFFFF bytes", Riff({Chunk("fmt ", Pcm(1, 8000, 16), 0xFFFFFFFF)}, 0xFFFFFFF0),
       "h.wav: Chunk size mismatch", 0},
      {"channels 0", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16000, 16)), Chunk("data", Samples(400))}), std::nullopt,
       400},
      {"channels 65535", Riff({Chunk("fmt ", Fmt(1, 65535, 8000, 16000, 16)), Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"rate 0", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16000, 16)), Chunk("data", Samples(8))}), "Division by zero", 0},
      {"bytes per frame 0", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 0, 16)), Chunk("data", Samples(8))}),
       "Division by zero", 0},
      {"bytes per frame below the samples", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 8000, 16)), Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"data before fmt", Riff({Chunk("data", Samples(8)), Chunk("fmt ", Pcm(1, 8000, 16))}), "h.wav: No 'fmt ' chunk",
       0},
      {"duplicate fmt", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("fmt ", Fmt(1, 9, 1, 1, 8, 50)),
                              Chunk("data", Samples(400))}),
       std::nullopt, 400},
      {"duplicate data", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400)), Chunk("data", Samples(40))}),
       std::nullopt, 40},
      {"data 0xFFFFFFFF in a small file", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400), 0xFFFFFFFF)},
                                              0xFFFFFFFF),
       std::nullopt, 400},
      {"data beyond the file", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(401), 5000)}, 5000 + 36),
       std::nullopt, 402},
      {"RIFF shorter than its chunks", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))}, 40),
       "h.wav: Chunk size mismatch", 0},
      {"RIFF ends before a chunk starts", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))}, 28),
       std::nullopt, 0},
      {"LIST claiming gigabytes", Riff({Chunk("LIST", Samples(10), 0x7FFFFFF0), Chunk("fmt ", Pcm(1, 8000, 16)),
                                        Chunk("data", Samples(400))}),
       "h.wav: Chunk size mismatch", 0},
      {"LIST claiming gigabytes, RIFF too", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400)),
                                                  Chunk("LIST", Samples(10), 0x7FFFFFF0)},
                                                 0xFFFFFFFF),
       std::nullopt, 400},
      {"header cut in the RIFF", truncated(good, 10), "h.wav: WAVE chunk not found", 0},
      {"header cut in fmt", truncated(good, 30), "h.wav: Error reading 'fmt ' chunk", 0},
      {"header cut in data's", truncated(good, 40), std::nullopt, 0},
      {"ADPCM with a huge fact count", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 50)),
                                             Chunk("fact", U32Payload(0x7FFFFFFF)), Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"tag 2 claiming 16 bits, fact beyond its data", Riff({Chunk("fmt ", Fmt(2, 2, 8000, 4055, 16, 50)),
                                                             Chunk("fact", U32Payload(100000000)),
                                                             Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"tag 2 claiming 16 bits, fact 0x80000000", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 16, 50)),
                                                        Chunk("fact", U32Payload(0x80000000)),
                                                        Chunk("data", Samples(256))}),
       std::nullopt, 256},
      {"fact of 1 byte at the end", Cat({Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 20))}, 4 + 28 + 9),
                                         Bytes{'f', 'a', 'c', 't', 1, 0, 0, 0, 9}}),
       std::nullopt, 0},
  };
}

}  // namespace manager::testing
