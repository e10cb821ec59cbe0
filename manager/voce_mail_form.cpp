#include "manager/voce_mail_form.h"

namespace manager {

namespace {

const ui::WindowClass& FormClass() {
  static const ui::WindowClass cls(L"TVoce_mail", 0, nullptr);
  return cls;
}

ui::FormSpec Spec() {
  ui::FormSpec spec;
  spec.Class = &FormClass();
  spec.Caption = L"Менеджер голосовой почты";
  spec.ClientWidth = 547;
  spec.ClientHeight = 208;
  return spec;
}

ui::PanelSpec Panel1Spec() {
  ui::PanelSpec spec;
  spec.Place = {0, 0, 547, 208};
  spec.Outer = ui::Bevel::Raised;
  spec.Inner = ui::Bevel::Lowered;
  spec.BevelWidth = 2;
  spec.Color = RGB(192, 192, 192);
  return spec;
}

}  // namespace

TVoce_mail::TVoce_mail() : ui::Form(Spec()), Panel1(Handle(), Panel1Spec()) {}

}  // namespace manager
