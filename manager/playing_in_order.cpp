// Playing every message in order, from the first row to the last, whatever row is selected: a step
// each second starts the next message once the progress has seen the end of the previous one.
#include "manager/manager_state.h"
#include "manager/voce_mail_form.h"
#include "ui/message_dialog.h"

namespace manager {

void TVoce_mail::SpeedButton3Click() {
  if (Rows.Count() < 2) {
    ui::MessageDlg(Handle(), L"А прослушивать по порядку тут нечего!", ui::MsgDlgType::mtConfirmation);
    return;
  }
  Shared().OrderPosition = 0;
  Timer2.SetEnabled(true);
  Shared().Playing = false;
  SpeedButton5.SetEnabled(false);
}

void TVoce_mail::Timer2Timer() {
  // A tick inside a delete's or a listing's pump finds the rows half built: the next one goes on.
  if (Rebuilding) return;
  ManagerState& state = Shared();
  // Deleting during the sequence can leave the position past the end. The rows counted are the
  // rows read.
  if (state.OrderPosition >= Rows.Count()) {
    Timer2.SetEnabled(false);
    SpeedButton5.SetEnabled(true);
    return;
  }
  if (state.Playing) return;
  // A message being recorded is passed by, unmarked.
  while (RecordingRow(state.OrderPosition)) ++state.OrderPosition;
  if (state.OrderPosition >= Rows.Count()) return;
  const int row = state.OrderPosition;
  ListView1.SetFocused(row);
  MarkListened(row);
  if (!OpenCurrentMessage() || !ReadCurrentMessage()) SpeedButton5.SetEnabled(true);
  ++state.OrderPosition;
  state.Playing = true;
  SpeedButton5Click();
}

}  // namespace manager
