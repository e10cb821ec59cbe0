// The date and time columns as wide as their widest texts in the list's font, so that a date
// never shows cut ("20.12.2…"); the file column gives up the room, and the row's hint shows the
// whole name.
#include "manager/core/message_columns.h"
#include "manager/voce_mail_form.h"

namespace manager {

void TVoce_mail::FitDateAndTimeColumns() {
  const MessageColumnWidths widths =
      FitDateAndTime(ListView1.WidestTextWidth(kDateColumn), ListView1.WidestTextWidth(kTimeColumn));
  ListView1.SetColumnWidth(kDateColumn, widths.Date);
  ListView1.SetColumnWidth(kTimeColumn, widths.Time);
  ListView1.SetColumnWidth(kFileColumn, widths.File);
}

}  // namespace manager
