// The waveform view: the last message read, drawn on the display with its centre line, and the
// two bracket markers that always stand on the bounds of the display's selection.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "manager/core/wav_view.h"
#include "manager/voce_mail_form.h"
#include "zoomdisp/colors.h"
#include "zoomdisp/marker.h"

namespace manager {

namespace {

// Runs `draw` with the display's pen, and gives the pen `kept` back afterwards, also on failure.
template <typename F>
void WithPenKept(zoomdisp::TPen& pen, const zoomdisp::PenDesc& kept, F draw) {
  try {
    draw();
  } catch (...) {
    pen.Assign(kept);
    throw;
  }
  pen.Assign(kept);
}

template <typename T>
std::span<const T> SamplesAs(const audio::SampleBuffer& buffer) {
  return {reinterpret_cast<const T*>(buffer.Data()), buffer.Size() / sizeof(T)};
}

}  // namespace

void TVoce_mail::SetUpWaveformView() {
  SampleRate = 44100;
  BitsPerSample = 16;
  SavedMonochromeBitmap = ZoomDisplay1.MonochromeBitmap();
  const auto marker = [this](zoomdisp::MarkerBracket bracket, const wchar_t* hint) {
    zoomdisp::THorzMarker& m = ZoomDisplay1.AddHorzMarker();
    m.SetBracket(static_cast<uint8_t>(bracket));
    m.SetHint(hint);
    m.OnPositionChange = [this](zoomdisp::TMarker& sender, double& position) {
      MarkerPositionChange(sender, position);
    };
    m.SetShowLine(false);
    return &m;
  };
  StartMarker = marker(zoomdisp::MarkerBracket::mbStart, L"SelectionStart = 0");
  EndMarker = marker(zoomdisp::MarkerBracket::mbEnd, L"SelectionEnd = 0");
}

void TVoce_mail::ZoomDisplay1Paint() {
  if (!SampleBuffer.HasMessage()) return;
  zoomdisp::TPen& pen = ZoomDisplay1.Pen();
  const zoomdisp::PenDesc kept = pen.Desc();
  WithPenKept(pen, kept, [&] {
    pen.SetStyle(zoomdisp::TPenStyle::psDot);
    pen.SetColor(0);
    const double centre = SampleBuffer.DrawnBits(BitsPerSample) == 8 ? 128 : 0;
    const zoomdisp::WorldRect window = ZoomDisplay1.GetWindowRect();
    ZoomDisplay1.MoveTo(window.Left, centre);
    ZoomDisplay1.LineTo(window.Right, centre);
  });
  WithPenKept(pen, kept, [&] {
    PlotChannel(0);
    if (Channels <= 1) return;
    // On black the second channel shows red, and yellow where it crosses the lime first one.
    pen.SetMode(zoomdisp::PenMode::Xor);
    pen.SetColor(zoomdisp::ColorToRgb(ZoomDisplay1.GetColor()) ^ 255);
    PlotChannel(1);
  });
}

void TVoce_mail::PlotChannel(int32_t Channel) {
  const zoomdisp::WorldRect window = ZoomDisplay1.GetWindowRect();
  // Decoded messages plot their 16-bit samples, whatever the file's bits per sample.
  const int32_t bits = SampleBuffer.DrawnBits(BitsPerSample);
  const ViewState view{SampleBuffer.Size(), bits, Channels, ZoomDisplay1.WorldWidth(), window.Left, window.Width()};
  // Nothing is drawn that the buffer does not hold, whatever the header claimed.
  const auto plot = PlotChannelArgs(view, Channel);
  if (!plot) return;
  switch (bits) {
    case 8:
      ZoomDisplay1.PlotUInt8Array(SamplesAs<uint8_t>(SampleBuffer), plot->Count, plot->Start, plot->Stride,
                                  plot->Offset);
      break;
    case 16:
      ZoomDisplay1.PlotInt16Array(SamplesAs<int16_t>(SampleBuffer), plot->Count, plot->Start, plot->Stride,
                                  plot->Offset);
      break;
    case 24:
      ZoomDisplay1.PlotInt24Array(SamplesAs<zoomdisp::Int24>(SampleBuffer), plot->Count, plot->Start,
                                  plot->Stride, plot->Offset);
      break;
    default:
      break;
  }
}

void TVoce_mail::MarkerPositionChange(zoomdisp::TMarker& Sender, double& Position) {
  // Ties to even, as the default rounding mode does; the display clamps into the world.
  const double limited = std::clamp(Position, double{INT32_MIN}, double{INT32_MAX});
  const auto frame = static_cast<int32_t>(std::nearbyint(limited));
  if (&Sender == StartMarker)
    ZoomDisplay1.SetSelectionStart(frame);
  else
    ZoomDisplay1.SetSelectionEnd(frame);
}

void TVoce_mail::ZoomDisplay1SelectionChange() {
  const int32_t start = ZoomDisplay1.SelectionStart();
  StartMarker->SetPosition(start);
  StartMarker->SetHint(L"SelectionStart = " + std::to_wstring(start));
  const int32_t end = ZoomDisplay1.SelectionEnd();
  EndMarker->SetPosition(end);
  EndMarker->SetHint(L"SelectionEnd = " + std::to_wstring(end));
}

void TVoce_mail::ZoomDisplay1DragOver(zoomdisp::TMarker& Source, bool& Accept) {
  Accept = &Source == StartMarker || &Source == EndMarker;
}

void TVoce_mail::FormDestroy() { SampleBuffer.Release(); }

}  // namespace manager
