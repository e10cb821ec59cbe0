#include "audio/codecs/gsm610.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace audio {
namespace {

constexpr uint32_t kBlockBytes = 65;
constexpr uint32_t kFrameSamples = 160;
constexpr uint32_t kFrameBits = 260;
constexpr uint32_t kFirstFrameBytes = (kFrameBits + 7) / 8;
constexpr uint32_t kSubframes = 4;
constexpr uint32_t kSubframeSamples = 40;
constexpr uint32_t kPulses = 13;

// The recommendation's 16-bit arithmetic: results saturate, products round. Speech seldom
// saturates, so a predicted branch keeps the clamp off each sample's chain of operations.
int16_t Saturate(int32_t v) {
  if (static_cast<uint32_t>(v + 32768) > 65535u) [[unlikely]]
    v = v < 0 ? -32768 : 32767;
  return static_cast<int16_t>(v);
}
int16_t Add(int32_t a, int32_t b) { return Saturate(a + b); }
int16_t Sub(int32_t a, int32_t b) { return Saturate(a - b); }
// The rounded product when one factor is never -32768, which is the only way it could overflow.
int32_t MultRound(int32_t a, int32_t b) { return (a * b + 16384) >> 15; }
int16_t MultR(int32_t a, int32_t b) { return Saturate(MultRound(a, b)); }

// The parameters of one frame, as coded.
struct FrameParameters {
  std::array<int32_t, 8> LogAreaRatios;
  struct Subframe {
    int32_t Lag;        // Nc
    int32_t Gain;       // bc
    int32_t Grid;       // Mc
    int32_t BlockMax;   // xmaxc
    std::array<int32_t, kPulses> Pulses;  // xMc
  };
  std::array<Subframe, kSubframes> Subframes;
};

// Bits least significant first, from a bit position of the block.
class BitReader {
 public:
  BitReader(const uint8_t* bytes, uint32_t bit) : bytes_(bytes), bit_(bit) {}
  // At most 7 bits, so they lie in the byte of the position and the next one.
  int32_t Take(uint32_t bits) {
    const uint32_t at = bit_ / 8, shift = bit_ % 8;
    uint32_t window = bytes_[at];
    if (shift + bits > 8) window |= uint32_t{bytes_[at + 1]} << 8;
    bit_ += bits;
    return static_cast<int32_t>((window >> shift) & ((1u << bits) - 1));
  }

 private:
  const uint8_t* bytes_;
  uint32_t bit_;
};

constexpr std::array<uint32_t, 8> kLarBits{6, 6, 5, 5, 4, 4, 3, 3};

FrameParameters Unpack(const uint8_t* block, uint32_t bit) {
  BitReader in(block, bit);
  FrameParameters f;
  for (uint32_t i = 0; i < 8; ++i) f.LogAreaRatios[i] = in.Take(kLarBits[i]);
  for (FrameParameters::Subframe& s : f.Subframes) {
    s.Lag = in.Take(7);
    s.Gain = in.Take(2);
    s.Grid = in.Take(2);
    s.BlockMax = in.Take(6);
    for (int32_t& pulse : s.Pulses) pulse = in.Take(3);
  }
  return f;
}

// What the long-term synthesis keeps from one frame to the next: on a steady tone its gain stays
// near 1 and the history is carried on as it is, so two decodings from different states may never
// meet there.
struct LongTermStream {
  std::array<int16_t, 120 + kFrameSamples> Residual{};  // the last 120 reconstructed, then the frame
  int32_t LastLag = 40;
};

// What the short-term synthesis and the de-emphasis keep: two decodings of the same residual meet
// within a few frames.
struct ShortTermStream {
  std::array<int16_t, 8> Lattice{};  // short-term synthesis filter state (its last stage's output is never read)
  std::array<std::array<int16_t, 8>, 2> Lars{};  // decoded log area ratios of this frame and the last
  uint32_t Current = 0;
  int32_t Deemphasis = 0;

  // Equal streams decode what follows alike: the ratios of the frame before the last are never
  // read again.
  friend bool operator==(const ShortTermStream& a, const ShortTermStream& b) {
    return a.Lattice == b.Lattice && a.Lars[a.Current] == b.Lars[b.Current] && a.Deemphasis == b.Deemphasis;
  }
};

// RPE decoding: the subframe's excitation, its pulses on a grid of every third sample.
std::array<int16_t, kSubframeSamples> Excitation(const FrameParameters::Subframe& s) {
  static constexpr std::array<int32_t, 8> kMantissaFactor{18431, 20479, 22527, 24575, 26623, 28671, 30719, 32767};
  int32_t exponent = s.BlockMax > 15 ? (s.BlockMax >> 3) - 1 : 0;
  int32_t mantissa = s.BlockMax - (exponent << 3);
  if (mantissa == 0) {
    exponent = -4;
    mantissa = 7;
  } else {
    while (mantissa <= 7) {
      mantissa = mantissa << 1 | 1;
      --exponent;
    }
    mantissa -= 8;
  }
  const int32_t shift = 6 - exponent;  // 0 to 10
  const int32_t rounding = shift > 0 ? 1 << (shift - 1) : 0;
  std::array<int16_t, kSubframeSamples> e{};
  for (uint32_t i = 0; i < kPulses; ++i) {
    const int32_t level = (s.Pulses[i] * 2 - 7) << 12;
    e[s.Grid + 3 * i] = static_cast<int16_t>(Add(MultR(kMantissaFactor[mantissa], level), rounding) >> shift);
  }
  return e;
}

// The excitation of a frame's four subframes.
void ExciteFrame(const FrameParameters& f, int16_t* e) {
  for (uint32_t j = 0; j < kSubframes; ++j) {
    const std::array<int16_t, kSubframeSamples> sub = Excitation(f.Subframes[j]);
    std::copy(sub.begin(), sub.end(), e + j * kSubframeSamples);
  }
}

// What the short-term synthesis reads of a frame, unpacked alone: its log area ratios.
std::array<int32_t, 8> UnpackLars(const uint8_t* block, uint32_t bit) {
  BitReader in(block, bit);
  std::array<int32_t, 8> lars;
  for (uint32_t i = 0; i < 8; ++i) lars[i] = in.Take(kLarBits[i]);
  return lars;
}

// What the long-term synthesis reads of a frame's subframes, unpacked alone: lag and gain.
struct LongTermParameters {
  std::array<int32_t, kSubframes> Lag, Gain;
};
LongTermParameters UnpackLongTerm(const uint8_t* block, uint32_t bit) {
  constexpr uint32_t kRatiosBits = 36, kSubframeBits = 56;
  LongTermParameters p;
  for (uint32_t j = 0; j < kSubframes; ++j) {
    BitReader in(block, bit + kRatiosBits + j * kSubframeBits);
    p.Lag[j] = in.Take(7);
    p.Gain[j] = in.Take(2);
  }
  return p;
}

// One subframe of the long-term synthesis: at[k] = e[k] + gain * at[k - lag], rounded and saturated
// as the recommendation's MultR and Add. The product of a gain below 32768 always fits 16 bits, and
// with SSE2 its rounding comes from the low half's top two bits: (p + 16384) >> 15 of p = hi * 65536
// + lo is 2 hi + lo's bit 15 + lo's bit 14.
void LongTermSubframe(int16_t* at, const int16_t* e, int32_t lag, int16_t gain) {
#if defined(__SSE2__)
  static_assert(kSubframeSamples % 8 == 0);
  const __m128i g = _mm_set1_epi16(gain);
  for (uint32_t k = 0; k < kSubframeSamples; k += 8) {
    const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k - lag));
    const __m128i hi = _mm_mulhi_epi16(h, g), lo = _mm_mullo_epi16(h, g);
    const __m128i round = _mm_add_epi16(_mm_srli_epi16(lo, 15), _mm_srli_epi16(_mm_slli_epi16(lo, 1), 15));
    const __m128i product = _mm_add_epi16(_mm_add_epi16(hi, hi), round);
    const __m128i excitation = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + k), _mm_adds_epi16(excitation, product));
  }
#else
  for (int32_t k = 0; k < int32_t{kSubframeSamples}; ++k) at[k] = Add(e[k], MultR(gain, at[k - lag]));
#endif
}

// Long-term synthesis, in place: the frame's excitation plus the gained residual of a lag before
// becomes its residual; out of range lags keep the last one. A lag is never shorter than a
// subframe, so a subframe reads only what came before it.
void LongTermFrame(LongTermStream& st, const LongTermParameters& p, int16_t* frame) {
  static constexpr std::array<int16_t, 4> kGain{3277, 11469, 21299, 32767};
  int16_t* now = st.Residual.data() + 120;
  for (uint32_t j = 0; j < kSubframes; ++j) {
    const int32_t lag = p.Lag[j] < 40 || p.Lag[j] > 120 ? st.LastLag : p.Lag[j];
    st.LastLag = lag;
    LongTermSubframe(now + j * kSubframeSamples, frame + j * kSubframeSamples, lag, kGain[p.Gain[j]]);
  }
  std::copy_n(now, kFrameSamples, frame);
  std::copy(st.Residual.end() - 120, st.Residual.end(), st.Residual.begin());
}

// The coded log area ratios back to their values.
void DecodeLars(const std::array<int32_t, 8>& coded, std::array<int16_t, 8>& lar) {
  static constexpr std::array<int32_t, 8> kOffset{0, 0, 2048, -2560, 94, -1792, -341, -1144};
  static constexpr std::array<int32_t, 8> kMinimum{-32, -32, -16, -16, -8, -8, -4, -4};
  static constexpr std::array<int32_t, 8> kInverseScale{13107, 13107, 13107, 13107, 19223, 17476, 31454, 29708};
  for (uint32_t i = 0; i < 8; ++i) {
    const int32_t value = static_cast<int16_t>(Add(coded[i], kMinimum[i]) << 10);
    const int16_t scaled = MultR(kInverseScale[i], Sub(value, kOffset[i] * 2));
    lar[i] = Add(scaled, scaled);
  }
}

// Log area ratios to reflection coefficients.
void ToReflection(std::array<int16_t, 8>& lar) {
  for (int16_t& r : lar) {
    const int32_t magnitude = r == -32768 ? 32767 : r < 0 ? -r : r;
    const int32_t reflection = magnitude < 11059 ? magnitude << 1
                               : magnitude < 20070 ? magnitude + 11059
                                                   : Add(magnitude >> 2, 26112);
    r = static_cast<int16_t>(r < 0 ? -reflection : reflection);
  }
}

// The decoder's inner loop: the lattice's state in locals and its eight stages unrolled, so that
// each sample's chain of subtractions is all that has to wait.
void ShortTermSynthesis(ShortTermStream& st, const std::array<int16_t, 8>& rp, const int16_t* in, uint32_t count,
                        int16_t* out) {
  std::array<int32_t, 8> v;
  std::copy_n(st.Lattice.begin(), 8, v.begin());
  for (uint32_t k = 0; k < count; ++k) {
    int32_t s = in[k];
#pragma GCC unroll 8
    for (int i = 7; i >= 0; --i) {
      // Reflection coefficients lie within +-32767 (ToReflection).
      s = Sub(s, MultRound(rp[i], v[i]));
      if (i < 7) v[i + 1] = Add(v[i], MultRound(rp[i], s));
    }
    v[0] = s;
    out[k] = static_cast<int16_t>(s);
  }
  std::copy_n(v.begin(), 8, st.Lattice.begin());
}

// One frame's residual to 160 samples, the second stage.
void ShortTermFrame(ShortTermStream& st, const std::array<int32_t, 8>& coded, const int16_t* residual,
                    int16_t* out) {
  const std::array<int16_t, 8>& last = st.Lars[st.Current];
  st.Current ^= 1;
  std::array<int16_t, 8>& now = st.Lars[st.Current];
  DecodeLars(coded, now);
  // The filter's coefficients move from the last frame's to this one's over its first 40 samples.
  struct Segment {
    uint32_t Start, Count;
    int16_t (*Blend)(int16_t last, int16_t now);
  };
  static constexpr std::array<Segment, 4> kSegments{{
      {0, 13, [](int16_t l, int16_t n) { return Add(Add(l >> 2, n >> 2), l >> 1); }},
      {13, 14, [](int16_t l, int16_t n) { return Add(l >> 1, n >> 1); }},
      {27, 13, [](int16_t l, int16_t n) { return Add(Add(l >> 2, n >> 2), n >> 1); }},
      {40, 120, [](int16_t, int16_t n) { return n; }},
  }};
  for (const Segment& seg : kSegments) {
    std::array<int16_t, 8> rp;
    for (uint32_t i = 0; i < 8; ++i) rp[i] = seg.Blend(last[i], now[i]);
    ToReflection(rp);
    ShortTermSynthesis(st, rp, residual + seg.Start, seg.Count, out + seg.Start);
  }

  // De-emphasis, then up-scaling with the three lowest bits cleared.
  for (uint32_t k = 0; k < kFrameSamples; ++k) {
    st.Deemphasis = Add(out[k], MultR(st.Deemphasis, 28180));
    out[k] = static_cast<int16_t>(Add(st.Deemphasis, st.Deemphasis) & ~7);
  }
}

struct GsmCodec {
  uint32_t Channels = 1;
  uint32_t BlockBytes = kBlockBytes;
  uint32_t BlockFrames = 2 * kFrameSamples;
  using Lead = LongTermStream;
  using Stream = ShortTermStream;

  bool Sound(std::span<const uint8_t>) const { return true; }
  // The first frame ends in the 33rd byte; the second needs the whole block.
  uint32_t PartialFrames(size_t bytes) const { return bytes >= kFirstFrameBytes ? kFrameSamples : 0; }

  void Excite(std::span<const uint8_t> block, uint32_t frames, int16_t* e) const {
    EachFrame(frames, e, [&](uint32_t half, int16_t* whole) {
      ExciteFrame(Unpack(block.data(), half * kFrameBits), whole);
    });
  }

  // The excitation of the block's first `frames` frames becomes their residual.
  void LeadBlock(Lead& st, std::span<const uint8_t> block, uint32_t frames, int16_t* residual) const {
    EachFrame(frames, residual, [&](uint32_t half, int16_t* whole) {
      // A cut frame's excitation ends early; the residual before its end does not depend on the rest.
      const uint32_t n = frames - half * kFrameSamples;
      if (n < kFrameSamples) std::copy_n(residual + half * kFrameSamples, n, whole);
      LongTermFrame(st, UnpackLongTerm(block.data(), half * kFrameBits), whole);
    });
  }

  void DecodeBlock(Stream& st, std::span<const uint8_t> block, const int16_t* residual, uint32_t frames,
                   int16_t* out) const {
    EachFrame(frames, out, [&](uint32_t half, int16_t* whole) {
      const int16_t* in = residual + half * kFrameSamples;
      // A cut frame's residual ends early; the samples before its end do not depend on the rest.
      const uint32_t n = frames - half * kFrameSamples;
      std::array<int16_t, kFrameSamples> cut{};
      if (n < kFrameSamples) {
        std::copy_n(in, n, cut.begin());
        in = cut.data();
      }
      ShortTermFrame(st, UnpackLars(block.data(), half * kFrameBits), in, whole);
    });
  }

 private:
  // Calls decode(half, to) for each frame of the block that `frames` reaches, onto its 160 samples
  // in out, or for a frame cut short onto 160 of which the first go to out as far as it goes.
  template <class Decode>
  static void EachFrame(uint32_t frames, int16_t* out, const Decode& decode) {
    for (uint32_t half = 0; half < 2 && frames > half * kFrameSamples; ++half) {
      int16_t* to = out + half * kFrameSamples;
      const uint32_t n = std::min(frames - half * kFrameSamples, kFrameSamples);
      if (n == kFrameSamples) {
        decode(half, to);
      } else {
        std::array<int16_t, kFrameSamples> whole{};
        decode(half, whole.data());
        std::copy_n(whole.begin(), n, to);
      }
    }
  }
};

}  // namespace

std::unique_ptr<SampleDecoder> Gsm610DecoderFor(const FormatRecord& format) {
  if (format.Channels() != 1 || format.BlockAlign() != kBlockBytes) return nullptr;
  const uint32_t claimed = format.SamplesPerBlock();
  if (claimed != 0 && claimed != 2 * kFrameSamples) return nullptr;
  return MakeBlockDecoder(GsmCodec{});
}

}  // namespace audio
