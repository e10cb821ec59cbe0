// Playing the current message, stopping it, and the progress that moves the waveform's end marker
// along with the sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "manager/core/message_row.h"
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"
#include "zoomdisp/marker.h"

namespace manager {


void TVoce_mail::SpeedButton5Click() {
  // Plays the row the user sees selected: one the selection reached without selecting it (the
  // list's search by a typed number) is selected first, as a click would.
  const int selected = ListView1.Selected();
  if (HasRow(selected) && !SameFileName(RowFile(selected), Shared().CurrentMessage)) Select();
  if (RefusedWhileRecording()) return;
  const std::wstring& current = Shared().CurrentMessage;
  if (!HasListenedMark(current)) {
    // A message left new: marked new from its row's menu since it was opened, or selected while
    // it was being recorded. It is heard now, so its file takes the mark.
    const int row = RowOfFile(current);
    if (row < 0) return;
    MarkListened(row);
  }
  // The player may hold another file or none (the message was being recorded when selected, or a
  // delete let it go): it opens this one.
  if (!SameFileName(MediaPlayer2.OpenedName(), MessagePath(current))) OpenCurrentMessage();
  StartPlayer(std::nullopt);
}

bool TVoce_mail::StartPlayer(std::optional<uint64_t> fromFrame) {
  switch (SoundStarted(fromFrame)) {
    case PlayStart::Started: return true;
    case PlayStart::NoFile:
      ui::MessageDlg(Handle(), L"Не выбран файл или не открывается MCI", ui::MsgDlgType::mtInformation);
      break;
    case PlayStart::DeviceFailed: TellDeviceFailed(); break;
  }
  return false;
}

TVoce_mail::PlayStart TVoce_mail::SoundStarted(std::optional<uint64_t> fromFrame) {
  // Plays what the last Open opened; the name waits for the next Open.
  MediaPlayer2.SetFileName(MessagePath(Shared().CurrentMessage));
  try {
    if (fromFrame)
      MediaPlayer2.PlayFrom(*fromFrame);
    else
      MediaPlayer2.Play();
    Timer1.SetEnabled(true);
    return PlayStart::Started;
  } catch (const ui::EDeviceFailed&) {
    // The file stays open for the next Play.
    Timer1.SetEnabled(false);
    return PlayStart::DeviceFailed;
  } catch (const ui::EMCIDeviceError&) {
    MediaPlayer2.Close();
    Timer1.SetEnabled(false);
    return PlayStart::NoFile;
  }
}

// Plays the shown message from the frame under the mouse: the frame a marker dropped there would
// select. Both bounds of the selection go to the frame, and the progress then moves the end with
// the sound.
void TVoce_mail::ZoomDisplay1DblClick(int x) {
  if (Rebuilding || !SampleBuffer.HasMessage() || SampleRate <= 0) return;
  const zoomdisp::WorldRect world = ZoomDisplay1.GetWorldRect();
  const double at = std::clamp(ZoomDisplay1.ClientToWorldX(x), double(world.Left), double(world.Right));
  const auto frame = static_cast<int32_t>(std::nearbyint(at));
  if (StartPlayer(static_cast<uint64_t>(frame))) ZoomDisplay1.SetSelection(frame, frame);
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
  StopInOrder();
}

// The end marker stands on the frame being heard, in the message's own time whatever the speed
// and whatever is skipped.
void TVoce_mail::Timer1Timer() {
  // One reading for both, as the sound moves on meanwhile.
  const uint64_t frame = MediaPlayer2.Frame();
  Label2.SetCaption(std::to_wstring(MediaPlayer2.TimeOf(frame)));
  Label3.SetCaption(std::to_wstring(SampleRate));
  try {
    if (EndMarker) EndMarker->SetPosition(static_cast<double>(frame));
  } catch (const std::exception&) {
  }
  EndFailedPlaying();
}

bool TVoce_mail::SomethingSounds() const {
  try {
    return MediaPlayer2.Playing();
  } catch (const ui::EMCIDeviceError&) {
    return false;
  }
}

void TVoce_mail::TellDeviceFailed() {
  ui::MessageDlg(Handle(), L"Звуковое устройство перестало работать.", ui::MsgDlgType::mtInformation);
}

// A device that stopped playing, or a file moved away or deleted by another program, ends the
// playing as Stop does. The user is told of the device, which the next Play opens anew (or tells of
// again while it cannot); the file's row follows the mailbox, and the player lets the file go.
void TVoce_mail::EndFailedPlaying() {
  const ui::MediaPlayer::Failure failure = MediaPlayer2.Failed();
  if (failure == ui::MediaPlayer::Failure::None) return;
  SpeedButton6Click();
  if (failure == ui::MediaPlayer::Failure::FileGone) {
    MediaPlayer2.Close();
    return;
  }
  TellDeviceFailed();
}

std::optional<TVoce_mail::PlayerPlace> TVoce_mail::LetGoOf(const std::wstring& path) {
  if (!SameFileName(MediaPlayer2.OpenedName(), path)) return std::nullopt;
  PlayerPlace place;
  try {
    place = {MediaPlayer2.Frame(), MediaPlayer2.Playing()};
    MediaPlayer2.Close();
  } catch (const ui::EMCIDeviceError&) {
  }
  return place;
}

// A file that cannot be opened again leaves the player closed, as a failed open does.
void TVoce_mail::TakeUp(const PlayerPlace& place, const std::wstring& path) {
  MediaPlayer2.SetFileName(path);
  try {
    MediaPlayer2.Open();
    if (place.Playing)
      MediaPlayer2.PlayFrom(place.Frame);
    else
      MediaPlayer2.Seek(place.Frame);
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
