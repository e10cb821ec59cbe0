#include "settings/set_ans_form.h"

namespace settings {

namespace {

const ui::WindowClass& FormClass() {
  static const ui::WindowClass cls(L"TSet_ans", 0, nullptr);
  return cls;
}

ui::FormSpec Spec() {
  ui::FormSpec spec;
  spec.Class = &FormClass();
  spec.Caption = L"Set_ans";
  spec.ClientWidth = 242;
  spec.ClientHeight = 292;
  return spec;
}

ui::PanelSpec Panel1Spec() {
  ui::PanelSpec spec;
  spec.Place = {0, 0, 242, 292};
  spec.Outer = ui::Bevel::Raised;
  spec.Inner = ui::Bevel::Lowered;
  spec.BevelWidth = 2;
  return spec;
}

}  // namespace

TSet_ans::TSet_ans() : ui::Form(Spec()), Panel1(Handle(), Panel1Spec()) {}

}  // namespace settings
