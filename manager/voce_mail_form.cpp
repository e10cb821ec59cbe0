#include "manager/voce_mail_form.h"

namespace manager {

namespace {

const ui::WindowClass& FormClass() {
  static const ui::WindowClass cls(L"TVoce_mail", 0, nullptr);
  return cls;
}

}  // namespace

TVoce_mail::TVoce_mail()
    : ui::Form({.Class = &FormClass(), .Caption = L"Менеджер голосовой почты", .ClientWidth = 547,
                .ClientHeight = 208, .TextFont = {}}),
      Panel1(Handle(), {.Place = {0, 0, 547, 208},
                        .Outer = ui::Bevel::Raised,
                        .Inner = ui::Bevel::Lowered,
                        .BevelWidth = 2,
                        .Color = RGB(192, 192, 192)}) {}

}  // namespace manager
