// The two functions the host calls. The host passes its window handle in EAX (register calling
// convention) and expects callee-saved registers kept; each call shows one modal window.
#include <windows.h>

#include "manager/voce_mail_form.h"
#include "settings/set_ans_form.h"
#include "ui/application.h"
#include "ui/current_directory.h"

namespace {

// The window each export has open; only set during its own call.
manager::TVoce_mail* Voce_mail = nullptr;
settings::TSet_ans* Set_ans = nullptr;

// The window's current directory is its own (the manager's the mailbox); the host gets its own
// back, so each opening also finds a relative mailbox from the host's.
template <typename FormT>
void ShowOver(HWND host, FormT*& reference) {
  const ui::CurrentDirectoryKept hostDirectory;
  ui::App().SetHandle(host);
  ui::Guarded([&] {
    auto form = ui::Form::Create<FormT>();
    reference = form.get();
    form->Update();
    form->ShowModal();
    ui::App().SetHandle(nullptr);
    form->Hide();
    form.reset();
  });
  reference = nullptr;
  ui::App().SetHandle(nullptr);
}

}  // namespace

#define VELT_EXPORT extern "C" __attribute__((regparm(1), force_align_arg_pointer)) int

VELT_EXPORT set_ansver(HWND host) {
  ShowOver(host, Set_ans);
  return 0;
}

VELT_EXPORT vivadid(HWND host) {
  ShowOver(host, Voce_mail);
  return 0;
}
