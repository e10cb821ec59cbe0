#include "manager/voce_mail_form.h"

namespace manager {

namespace {

const ui::WindowClass& FormClass() {
  static const ui::WindowClass cls(L"TVoce_mail", 0, nullptr);
  return cls;
}

ui::FormDesc Desc() {
  ui::FormDesc desc;
  desc.Class = &FormClass();
  desc.Caption = L"Менеджер голосовой почты";
  desc.ClientWidth = 547;
  desc.ClientHeight = 208;
  return desc;
}

ui::PanelDesc Panel1Desc() {
  ui::PanelDesc desc;
  desc.Place = {0, 0, 547, 208};
  desc.Outer = ui::Bevel::Raised;
  desc.Inner = ui::Bevel::Lowered;
  desc.BevelWidth = 2;
  desc.Color = RGB(192, 192, 192);
  return desc;
}

}  // namespace

TVoce_mail::TVoce_mail() : ui::Form(Desc()), Panel1(Handle(), Panel1Desc()) {}

}  // namespace manager
