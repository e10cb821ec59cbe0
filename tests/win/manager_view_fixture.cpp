/*
 * Computes from a message's samples the picture its waveform should give, reads back what the
 * display shows, and counts the pixels that differ. The expected side starts in SignalData, whose
 * bytes are decoded to typed samples, turned into one stroke per column by the reference code and
 * painted on a canvas. Compare leaves out the markers, which it finds by their tooltip texts at
 * that moment, so they must not move between the capture and the comparison. The remaining helpers
 * play the mouse on the markers and the display through window messages.
 */
#include "tests/win/manager_view_fixture.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <type_traits>

#include "tests/native/audio/wav_fixture.h"
#include "tests/native/zoomdisp/plot_reference.h"
#include "tests/win/plugin.h"
#include "tests/win/tooltips.h"
#include "tests/win/zoom_fixture.h"

namespace test {

namespace {

using zoomdisp::Color;
using zoomdisp::Int24;
using zoomdisp::testing::Layout;
using zoomdisp::testing::ReferenceColumns;
using zoomdisp::testing::Stroke;

// Colours keep red in the low byte, as COLORREF does. Where the second channel crosses the first,
// 0x00FF00 XOR 0x0000FF gives 0x00FFFF, yellow.
constexpr Color kLime = 0x00FF00;
constexpr Color kRed = 0x0000FF;

// Channel c's value at frame f, as a fraction of full scale in -0.9..0.9.
double Shape(int c, int32_t f, int32_t frames) {
  const double t = double(f) / frames;
  switch (c % 4) {
    case 0: return 0.9 * std::sin(2 * std::numbers::pi * 3 * t);
    // The distance from 0.5 runs 0..0.5, so the triangle spans -0.45..0.45.
    case 1: return 1.8 * std::abs(std::fmod(5 * t, 1.0) - 0.5) - 0.45;
    case 2: return std::fmod(7 * t, 1.0) < 0.5 ? 0.6 : -0.6;
    default: return 0.3 * std::sin(2 * std::numbers::pi * 11 * t);
  }
}

template <class T>
std::vector<T> Elements(const std::vector<uint8_t>& data) {
  // Division drops an incomplete sample at the end. 16-bit samples are stored low byte first:
  // bytes 00 80 make 0x8000, which the cast turns into -32768.
  std::vector<T> out(data.size() / sizeof(T));
  for (size_t i = 0; i < out.size(); ++i) {
    if constexpr (std::is_same_v<T, Int24>)
      out[i] = Int24{{data[3 * i], data[3 * i + 1], data[3 * i + 2]}};
    else if constexpr (std::is_same_v<T, int16_t>)
      out[i] = int16_t(data[2 * i] | data[2 * i + 1] << 8);
    else
      out[i] = data[i];
  }
  return out;
}

template <class T>
void PaintChannel(zoomdisp::RasterCanvas& picture, const std::vector<T>& samples, const Layout& layout, bool xored) {
  for (const Stroke& s : ReferenceColumns(samples, layout)) {
    int32_t first = 0, last = 0;
    // Strokes with no row on the canvas are skipped; otherwise both first and last are painted.
    if (!zoomdisp::testing::StrokeRowsOnCanvas(s, picture.Height(), first, last)) continue;
    for (int32_t y = first; y <= last; ++y) {
      const zoomdisp::PixelRect pixel{s.K, y, s.K + 1, y + 1};
      if (xored)
        picture.PatInvert(pixel, kRed);
      else
        picture.FillRect(pixel, kLime);
    }
  }
}

template <class T>
void PaintChannels(zoomdisp::RasterCanvas& picture, const std::vector<uint8_t>& data, const zoomdisp::WorldRect& world,
                   int channels) {
  const std::vector<T> samples = Elements<T>(data);
  // The order matters: the fill for channel 0 would overwrite the XORed trace if it came second.
  // The samples stay interleaved, and the layout picks out channel c.
  for (int c = 0; c < std::min(channels, 2); ++c) {
    const Layout layout{world, picture.Width(), picture.Height(), int32_t(samples.size()), 0, channels, c};
    PaintChannel(picture, samples, layout, c == 1);
  }
}

// The right edge is frames - 1, so the last frame falls on it. The larger value is on top; 8-bit
// samples are unsigned, hence 255 down to 0.
zoomdisp::WorldRect WorldOf(int bits, int32_t frames) {
  switch (bits) {
    case 8: return {0, 255, frames - 1, 0};
    case 16: return {0, 32767, frames - 1, -32768};
    default: return {0, 8388607, frames - 1, -8388608};
  }
}

}  // namespace

std::vector<uint8_t> SignalData(const PcmFormat& format, int32_t frames) {
  std::vector<uint8_t> data;
  // The largest positive sample: 127 for 8 bits, 32767 for 16.
  const double full = std::ldexp(1.0, format.bits - 1) - 1;
  for (int32_t f = 0; f < frames; ++f)
    for (int c = 0; c < format.channels; ++c) {
      const auto v = int32_t(std::lround(Shape(c, f, frames) * full));
      if (format.bits == 8) {
        // 8-bit PCM is centred on 128, so a peak of 0.9 * 127, rounded to 114, is stored as 242.
        data.push_back(uint8_t(v + 128));
        continue;
      }
      // Low byte first; the unsigned shift keeps the two's complement bits, so -2 in 16 bits
      // becomes FE FF.
      for (int b = 0; b < format.bits / 8; ++b) data.push_back(uint8_t(uint32_t(v) >> (8 * b)));
    }
  return data;
}

std::vector<uint8_t> SignalFile(const PcmFormat& format, int32_t frames, uint32_t rate) {
  using namespace audio::testing;
  return Riff({Chunk("fmt ", Pcm(format.channels, rate, format.bits)), Chunk("data", SignalData(format, frames))});
}

zoomdisp::RasterCanvas ExpectedWaveform(const PcmFormat& format, const std::vector<uint8_t>& data, int32_t frames,
                                        int32_t width, int32_t height) {
  zoomdisp::RasterCanvas picture(width, height, 0);
  const zoomdisp::WorldRect world = WorldOf(format.bits, frames);
  switch (format.bits) {
    case 8: PaintChannels<uint8_t>(picture, data, world, format.channels); break;
    case 16: PaintChannels<int16_t>(picture, data, world, format.channels); break;
    case 24: PaintChannels<Int24>(picture, data, world, format.channels); break;
    // Any other width leaves the canvas black, which tests use as the blank picture.
    default: break;
  }
  return picture;
}

// Nothing is repainted here: a caller with a paint pending calls UpdateWindow first, or gets the
// old pixels.
zoomdisp::RasterCanvas ShownPixels(HWND display) {
  RECT client{};
  GetClientRect(display, &client);
  HDC dc = GetDC(display);
  const Picture shown(dc, client.right, client.bottom);
  ReleaseDC(display, dc);
  zoomdisp::RasterCanvas out(client.right, client.bottom, 0);
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) out.FillRect({x, y, x + 1, y + 1}, shown.At(x, y));
  return out;
}

Difference Compare(HWND display, const zoomdisp::RasterCanvas& expected, const zoomdisp::RasterCanvas& shown,
                   int stripLeft, int stripRight) {
  const Markers markers = FindMarkers(display);
  const RECT places[] = {MarkerPlace(markers.start), MarkerPlace(markers.end)};
  Difference d;
  std::ostringstream text;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      // Both bounds are left out too; a left bound above the right one, such as -1 and -2, leaves
      // out no column.
      if (x >= stripLeft && x <= stripRight) continue;
      const POINT p{x, y};
      if (PtInRect(&places[0], p) || PtInRect(&places[1], p)) continue;
      if (expected.Pixel(x, y) == shown.Pixel(x, y)) continue;
      // Every difference is counted, but only the first five are described.
      if (d.count++ < 5)
        text << " (" << x << "," << y << ") " << std::hex << shown.Pixel(x, y) << " not " << expected.Pixel(x, y)
             << std::dec;
    }
  d.first = text.str();
  return d;
}

Markers FindMarkers(HWND display) {
  Markers m;
  for (const auto& [tool, text] : ThreadTooltips()) {
    // Tooltips of the thread's other windows are passed over; a marker that is not found stays
    // null.
    if (GetParent(tool) != display) continue;
    if (text.rfind(L"SelectionStart", 0) == 0) {
      m.start = tool;
      m.startHint = text;
    } else if (text.rfind(L"SelectionEnd", 0) == 0) {
      m.end = tool;
      m.endHint = text;
    }
  }
  return m;
}

RECT MarkerPlace(HWND marker) {
  RECT r{};
  // An empty rectangle contains no point, so a missing or hidden marker masks nothing in Compare.
  if (!marker || !IsWindowVisible(marker)) return r;
  GetWindowRect(marker, &r);
  MapWindowPoints(nullptr, GetParent(marker), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void DropMarker(HWND marker, int displayX) {
  const RECT at = MarkerPlace(marker);
  const int y = (at.bottom - at.top) / 2;
  SendMessageW(marker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, y));
  // Mouse coordinates are relative to the marker, here to its place before the press: with its
  // left at 96, a drop at display x 50 is sent as -46.
  const LPARAM drop = MAKELPARAM(displayX - at.left, y);
  SendMessageW(marker, WM_MOUSEMOVE, MK_LBUTTON, drop);
  SendMessageW(marker, WM_LBUTTONUP, 0, drop);
}

int HintFrame(const std::wstring& hint) {
  const size_t at = hint.find(L"= ");
  return at == std::wstring::npos ? -1 : std::stoi(hint.substr(at + 2));
}

void DoubleClickAt(HWND display, int x) {
  RECT client{};
  GetClientRect(display, &client);
  const LPARAM at = MAKELPARAM(x, client.bottom / 2);
  // The second press arrives as WM_LBUTTONDBLCLK, as Windows sends it to a window that takes
  // double clicks. The messages are only queued here; the pumping below delivers them.
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    PostMessageW(display, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  PumpMessages(30);
}

}  // namespace test
