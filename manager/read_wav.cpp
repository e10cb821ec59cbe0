// Read_wav: one message file into the sample buffer, its format into the form's fields, and the
// display fitted to the whole recording.
#include "manager/core/wav_view.h"
#include "manager/voce_mail_form.h"
#include "manager/wav_file.h"
#include "ui/text.h"
#include "zoomdisp/marker.h"

namespace manager {

void TVoce_mail::Read_wav(const std::wstring& FileName) {
  ReadWav(ui::ToUtf8(FileName), DiskWavFiles(), *this);
}

void TVoce_mail::DataChunkRead(const WavFormat& format, int32_t frames) {
  Channels = format.Channels;
  BitsPerSample = format.BitsPerSample;
  SampleRate = static_cast<int32_t>(format.SamplesPerSec);
  // Decoded samples are set up as 16-bit ones; coded bytes without a decoder as no drawn width.
  const DisplaySetup setup =
      DisplaySetupFor(SampleBuffer.DrawnBits(BitsPerSample), frames, Channels, SavedMonochromeBitmap);
  zoomdisp::TZoomDisplay& d = ZoomDisplay1;
  if (setup.World) d.SetWorldRect(*setup.World);
  d.SetMaxWindowWidth(setup.MaxWindowWidth);
  d.SetMaxWindowHeight(static_cast<int32_t>(d.WorldHeight()));
  d.SetWindowRect(d.GetWorldRect());
  d.SetMonochromeBitmap(setup.MonochromeBitmap);
  StartMarker->SetPosition(0);
  EndMarker->SetPosition(0);
  d.Redraw();
}

}  // namespace manager
