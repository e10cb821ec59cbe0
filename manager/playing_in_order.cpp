// Playing every message in order, from the first row to the last, whatever row is selected: a step
// each second starts the next message once nothing plays. The sequence (manager/core) keeps its
// state and its place by file; the form starts what it says is due and tells it what happened.
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

// The rows as the sequence sees them.
class TVoce_mail::InOrderRows : public OrderRows {
 public:
  explicit InOrderRows(TVoce_mail& form) : form_(form) {}
  size_t Count() const override { return static_cast<size_t>(form_.ListView1.Count()); }
  std::wstring File(size_t row) const override { return form_.RowFile(static_cast<int>(row)); }
  // A row not asked yet is asked now, so that a message being recorded is never started.
  bool Startable(size_t row) const override { return !form_.AskRecording(static_cast<int>(row)); }

 private:
  TVoce_mail& form_;
};

void TVoce_mail::SpeedButton3Click() {
  if (!HasRow(1)) {
    ui::MessageDlg(Handle(), L"А прослушивать по порядку тут нечего!", ui::MsgDlgType::mtConfirmation);
    return;
  }
  InOrder.Start();
  Timer2.SetEnabled(true);
  SpeedButton5.SetEnabled(false);
}

void TVoce_mail::Timer2Timer() {
  // A tick inside a delete's or a listing's pump finds the rows half built: the next one goes on.
  if (Rebuilding) return;
  // A message whose file or device failed ends the sequence as Stop does, whichever timer sees it.
  EndFailedPlaying();
  if (!InOrder.Running()) return;
  if (InOrder.Now() == PlaySequence::State::Playing) {
    // Until it has played to its end, or something else (a stop, a delete, another message) has
    // taken the player.
    if (SomethingSounds()) return;
    InOrder.Ended();
  }
  const InOrderRows rows(*this);
  while (const std::optional<size_t> row = InOrder.Due(rows)) {
    if (StartInOrder(static_cast<int>(*row))) return;
    // A box's loop runs the window's messages: a stop meanwhile ends the sequence there.
    if (!InOrder.Running()) return;
  }
  StopInOrder();
}

// A message that cannot be opened or played is passed by without a word (a failed device ends the
// sequence, said once); one the view cannot show says so once, and plays when the box has closed.
// The sequence's steps wait meanwhile.
bool TVoce_mail::StartInOrder(int row) {
  ListView1.SetFocused(row);
  MarkListened(row);
  InOrder.Started(InOrderRows(*this), static_cast<size_t>(row));
  Timer2.SetEnabled(false);
  const bool opened = OpenCurrentMessage();
  if (opened) ReadCurrentMessage();
  if (!InOrder.Running()) return false;
  Timer2.SetEnabled(true);
  const PlayStart start = opened ? SoundStarted(std::nullopt) : PlayStart::NoFile;
  if (start == PlayStart::Started) return true;
  if (start == PlayStart::DeviceFailed) {
    // No message can be heard without the device: the sequence ends, and the user is told once.
    StopInOrder();
    TellDeviceFailed();
    return false;
  }
  InOrder.Ended();
  return false;
}

void TVoce_mail::StopInOrder() {
  InOrder.Stop();
  Timer2.SetEnabled(false);
  SpeedButton5.SetEnabled(true);
}

}  // namespace manager
