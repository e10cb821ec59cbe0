// Read_wav: one message file into the sample buffer, its format into the form's fields, and the
// display fitted to the whole recording.
#include "manager/core/wav_view.h"
#include "manager/voce_mail_form.h"
#include "manager/wav_file.h"
#include "ui/text.h"
#include "zoomdisp/marker.h"

namespace manager {

namespace {

// The form's display and markers as the set-up sees them.
class FormDisplay final : public ViewDisplay {
 public:
  FormDisplay(zoomdisp::TZoomDisplay& display, zoomdisp::THorzMarker& start, zoomdisp::THorzMarker& end)
      : display_(display), start_(start), end_(end) {}

  zoomdisp::DisplayModel& Model() override { return display_.Model(); }
  void SetMonochromeBitmap(bool on) override { display_.SetMonochromeBitmap(on); }
  void SetStartMarker(double position) override { start_.SetPosition(position); }
  void SetEndMarker(double position) override { end_.SetPosition(position); }

 private:
  zoomdisp::TZoomDisplay& display_;
  zoomdisp::THorzMarker& start_;
  zoomdisp::THorzMarker& end_;
};

}  // namespace

void TVoce_mail::Read_wav(const std::wstring& FileName) {
  audio::ReadWav(ui::ToUtf8(FileName), DiskWavFiles(), *this);
}

void TVoce_mail::DataChunkRead(const audio::WavFormat& format, int32_t frames) {
  Channels = format.Channels;
  BitsPerSample = format.BitsPerSample;
  SampleRate = static_cast<int32_t>(format.SamplesPerSec);
  // Decoded samples are set up as 16-bit ones; coded bytes without a decoder as a 16-bit message
  // that shows no sample.
  FormDisplay display(ZoomDisplay1, *StartMarker, *EndMarker);
  FitDisplay(DisplaySetupFor(SampleBuffer, BitsPerSample, frames, Channels, SavedMonochromeBitmap), display);
}

}  // namespace manager
