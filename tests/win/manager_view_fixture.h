// The manager's waveform view seen from outside: message files of a known signal, the display's
// pixels against a step-by-step rendering of what it should plot, its markers and their hints.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/win/mailbox_fixture.h"
#include "zoomdisp/core/raster_canvas.h"
#include "zoomdisp/core/world_rect.h"

namespace test {

struct PcmFormat {
  const char* name;
  uint16_t bits;
  uint16_t channels;
};

// A PCM file whose channels carry different shapes (a sine, a triangle, a square...), so that a
// trace drawn from the wrong channel, stride or width shows.
std::vector<uint8_t> SignalFile(const PcmFormat& format, int32_t frames, uint32_t rate = 8000);
std::vector<uint8_t> SignalData(const PcmFormat& format, int32_t frames);

// What the display must show for that data with the whole recording in its window: black, the
// first channel lime, the second XORed in red; further channels not drawn.
zoomdisp::RasterCanvas ExpectedWaveform(const PcmFormat& format, const std::vector<uint8_t>& data,
                                        int32_t frames, int32_t width, int32_t height);

// The display's client pixels now.
zoomdisp::RasterCanvas ShownPixels(HWND display);

// Pixels that differ, outside the marker windows and the selection strip's columns [stripLeft,
// stripRight]; with the first few as text.
struct Difference {
  int count = 0;
  std::string first;
};
Difference Compare(HWND display, const zoomdisp::RasterCanvas& expected, const zoomdisp::RasterCanvas& shown,
                   int stripLeft, int stripRight);

// The display's two markers, found by the hint each shows: StartMarker's begins "SelectionStart".
struct Markers {
  HWND start = nullptr;
  HWND end = nullptr;
  std::wstring startHint;
  std::wstring endHint;
};
Markers FindMarkers(HWND display);
// The frame a marker's hint names (after its "= "); -1 for a hint that names none.
int HintFrame(const std::wstring& hint);
// A marker's place in the display's client coordinates.
RECT MarkerPlace(HWND marker);
// Two presses and releases of the left button at display client x (halfway down), as the mouse
// sends them.
void DoubleClickAt(HWND display, int x);
// Drags a marker with the left button and drops it at display client x.
void DropMarker(HWND marker, int displayX);

}  // namespace test
