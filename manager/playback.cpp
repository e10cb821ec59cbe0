// Playing the current message, stopping it, and the progress that moves the waveform's end marker
// along with the sound.
#include <string>

#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"
#include "zoomdisp/marker.h"

namespace manager {

void TVoce_mail::SpeedButton5Click() {
  std::wstring& current = Shared().CurrentMessage;
  if (!HasListenedMark(current)) {
    // No message was selected (none since the library was loaded, or a click beside the rows):
    // the selected row counts as listened, though its file keeps its name.
    const int row = ListView1.Selected();
    if (row < 0) return;
    ShowListened(row);
    current.insert(current.begin(), kListenedMark);
  }
  // Plays what the last Open opened; the name waits for the next Open.
  MediaPlayer2.SetFileName(MessagePath(current));
  try {
    MediaPlayer2.Play();
    Timer1.SetEnabled(true);
  } catch (const ui::EMCIDeviceError&) {
    MediaPlayer2.Close();
    Timer1.SetEnabled(false);
    ui::MessageDlg(Handle(), L"Не выбран файл или не открывается MCI", ui::MsgDlgType::mtInformation);
  }
}

void TVoce_mail::FormKeyPress(wchar_t key) {
  // Enter plays even while Play is disabled during playing in order.
  if (key == L'\r') SpeedButton5Click();
}

// Stop always completes, also when no file is open (after a deletion or a failed open): playing in
// order ends and Play comes back whatever the player answers.
void TVoce_mail::SpeedButton6Click() {
  Timer1.SetEnabled(false);
  try {
    MediaPlayer2.Stop();
  } catch (const ui::EMCIDeviceError&) {
  }
  SpeedButton5.SetEnabled(true);
  Timer2.SetEnabled(false);
}

void TVoce_mail::Timer1Timer() {
  const int framesPerMs = SampleRate / 1000;
  Label2.SetCaption(std::to_wstring(MediaPlayer2.Position()));
  Label3.SetCaption(std::to_wstring(SampleRate));
  try {
    if (EndMarker) EndMarker->SetPosition(static_cast<double>(MediaPlayer2.Position()) * framesPerMs);
  } catch (const std::exception&) {
  }
  try {
    if (MediaPlayer2.Length() == MediaPlayer2.Position()) Shared().Playing = false;
  } catch (const ui::EMCIDeviceError&) {
  }
}

bool TVoce_mail::OpenCurrentMessage() {
  MediaPlayer2.SetFileName(MessagePath(Shared().CurrentMessage));
  try {
    MediaPlayer2.Open();
    return true;
  } catch (const ui::EMCIDeviceError&) {
    return false;
  }
}

}  // namespace manager
