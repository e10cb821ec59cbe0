/*
 * Builds the auto-answer settings window and carries values between its controls and the held
 * settings. The constructor lays out the controls and connects their events; FormCreate then loads
 * the registry into the held settings and shows them. The save button copies the fields back to
 * the held settings, writes those and the slider levels to the registry and closes the window,
 * while the exit button closes it without copying anything. Text changes between the host's code
 * page and wide characters on each crossing.
 */
#include "settings/set_ans_form.h"

#include <string>

#include "settings/settings_store.h"
#include "ui/application.h"
#include "ui/text.h"

namespace settings {

namespace {

const ui::WindowClass& FormClass() {
  static const ui::WindowClass cls(L"TSet_ans", 0, nullptr);
  return cls;
}

constexpr COLORREF kModemColor = RGB(192, 220, 192);
constexpr COLORREF kPathColor = RGB(240, 202, 166);

// A blue label in the form's font, as large as its text.
ui::LabelDesc Caption(int left, int top, const wchar_t* text, BYTE charSet = DEFAULT_CHARSET) {
  ui::LabelDesc desc;
  desc.Place = {left, top, 0, 0};
  desc.Caption = text;
  desc.TextFont.CharSet = charSet;
  return desc;
}

// The title "Автоответ" in one colour; drawn twice, white over a black shadow.
ui::LabelDesc Title(int left, int top, COLORREF color) {
  ui::LabelDesc desc;
  // Both copies centre their text in a box of this fixed size, so the shadow at (8, 3) lies
  // exactly 3 pixels right of and below the white text at (5, 0).
  desc.Place = {left, top, 233, 33};
  desc.Caption = L"Автоответ";
  desc.TextFont = {L"Arial", -29, true, true, RUSSIAN_CHARSET};
  desc.Color = color;
  desc.AutoSize = false;
  desc.Alignment = DT_CENTER;
  return desc;
}

// The five plain fields: MS Sans Serif 9 point, Russian character set.
ui::EditDesc Field(ui::Bounds place, COLORREF color, ui::CharCase charCase, const ui::Label& label) {
  ui::EditDesc desc;
  desc.Place = place;
  // The label must already be constructed here, since its caption is read at once.
  desc.Name = label.Caption();
  desc.TextFont = {L"MS Sans Serif", -12, false, false, RUSSIAN_CHARSET};
  desc.Color = color;
  desc.Case = charCase;
  return desc;
}

ui::EditDesc PhraseField(ui::Bounds place, const ui::Label& label) {
  ui::EditDesc desc = Field(place, kPathColor, ui::CharCase::Lower, label);
  desc.ReadOnly = true;
  desc.HandCursor = true;
  return desc;
}

ui::SpinEditDesc PortDesc(const ui::Label& label) {
  ui::SpinEditDesc desc;
  desc.Name = label.Caption();
  desc.Place = {135, 57, 33, 22};
  desc.MinValue = 1;
  desc.MaxValue = 4;
  desc.MaxLength = 1;
  return desc;
}

ui::DirectoryEditDesc MailDesc(const ui::Label& label) {
  ui::DirectoryEditDesc desc;
  desc.Name = label.Caption();
  desc.Place = {8, 184, 225, 21};
  desc.Color = kPathColor;
  desc.InitialDir = L"c:\\";
  return desc;
}

ui::SliderDesc Level(ui::Bounds place, const wchar_t* hint) {
  ui::SliderDesc desc;
  desc.Place = place;
  desc.Vertical = true;
  // SaveSettings writes the slider values unscaled, so changing this range changes what the stored
  // levels mean to the host.
  desc.MinValue = 0;
  desc.MaxValue = 32;
  desc.Increment = 1;
  desc.Hint = hint;
  return desc;
}

// Both directions must use the same code page, or Cyrillic text would change between loading and
// saving.
std::wstring ToShown(const std::string& held) { return ui::Widen(held, ui::kHostCodePage); }
std::string ToHeld(const std::wstring& shown) { return ui::Narrow(shown, ui::kHostCodePage); }

// The host program's directory, without a trailing separator.
std::wstring HostDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit returns the full buffer size, so only a smaller count means the
    // whole path arrived; otherwise the buffer doubles, from 260 to 520 characters and on. A
    // failed call returns 0 and ends in an empty directory.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here. Panel1
// comes first because the other controls take its handle as their parent, and the labels precede
// the fields whose names they supply.
TSet_ans::TSet_ans()
    : ui::Form({.Class = &FormClass(), .Caption = L"Set_ans", .ClientWidth = 242, .ClientHeight = 292,
                .TextFont = {}}),
      Panel1(Handle(), {.Place = {0, 0, 242, 292},
                        .Outer = ui::Bevel::Raised,
                        .Inner = ui::Bevel::Lowered,
                        .BevelWidth = 2}),
      Image1(Panel1.Handle(), {{4, 4, 234, 93}}),
      Image2(Panel1.Handle(), {{4, 192, 234, 96}}),
      Image3(Panel1.Handle(), {{4, 97, 234, 95}}),
      Label30(Panel1.Handle(), Title(8, 3, RGB(0, 0, 0))),
      Label21(Panel1.Handle(), Caption(8, 169, L"Директория для голосовой почты")),
      Label15(Panel1.Handle(), Caption(136, 40, L"СОМ", RUSSIAN_CHARSET)),
      Label1(Panel1.Handle(), Caption(8, 208, L"Фраза №1")),
      Label2(Panel1.Handle(), Caption(8, 248, L"Фраза №2")),
      Label29(Panel1.Handle(), Title(5, 0, RGB(255, 255, 255))),
      Label3(Panel1.Handle(), Caption(8, 40, L"Для  АОН модема")),
      Label4(Panel1.Handle(), Caption(8, 80, L"Инициализация")),
      Label5(Panel1.Handle(), Caption(8, 120, L"Поднятие + АОН")),
      Image4(Panel1.Handle(), {{136, 82, 17, 14}, true}),
      Image5(Panel1.Handle(), {{160, 82, 17, 14}, true}),
      Bevel1(Panel1.Handle(), {200, 96, 33, 73}),
      SpeedButton2(Panel1.Handle(), {{205, 146, 24, 17}, L"SET_ANS_EXIT", L"Выйти"}),
      SpeedButton1(Panel1.Handle(), {{205, 124, 24, 16}, L"SET_ANS_SAVE", L"Запомнить"}),
      SpeedButton3(Panel1.Handle(), {{205, 102, 24, 16}, L"SET_ANS_HELP", L"Помощь"}),
      // Each field is named by the label over it.
      Edit6(Panel1.Handle(), Field({8, 57, 113, 21}, kModemColor, ui::CharCase::Upper, Label3)),
      Edit5(Panel1.Handle(), PhraseField({8, 225, 225, 21}, Label1)),
      Edit4(Panel1.Handle(), PhraseField({8, 263, 225, 21}, Label2)),
      Edit2(Panel1.Handle(), Field({8, 137, 113, 21}, kModemColor, ui::CharCase::Upper, Label5)),
      Edit1(Panel1.Handle(), Field({8, 97, 113, 21}, kModemColor, ui::CharCase::Upper, Label4)),
      SpinEdit7(Panel1.Handle(), PortDesc(Label15)),
      edit3(Panel1.Handle(), MailDesc(Label21)),
      Slider1(Panel1.Handle(), Level({128, 96, 28, 64}, L"Уровень записи \r\nпри автоответе")),
      Slider2(Panel1.Handle(), Level({152, 96, 25, 64}, L"Уровень воспроизведения\r\nпри автоответе")) {
  Image4.LoadFromResource(L"SET_ANS_MICROPHONE");
  Image5.LoadFromResource(L"SET_ANS_LOUDSPEAKER");
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  Edit5.OnDblClick = [this] { Edit5DblClick(); };
  Edit4.OnDblClick = [this] { Edit4DblClick(); };
}

void TSet_ans::FormCreate() {
  // Three stacked strips cover the panel inside its border: tops 4, 97 and 192 with heights 93, 95
  // and 96 meet without a gap and end at 288.
  Image1.LoadFromResource(L"BACKGROUND");
  Image2.LoadFromResource(L"BACKGROUND");
  Image3.LoadFromResource(L"BACKGROUND");
  // The load must come before the fields are filled, because it updates the held settings they
  // show; a value it could not read keeps what was held before.
  const LoadedLevels levels = LoadSettings();
  if (levels.playback) Slider2.SetValue(*levels.playback);
  if (levels.recording) Slider1.SetValue(*levels.recording);
  const HeldSettings& held = settings::Held();
  Edit6.SetText(ToShown(held.aon));
  Edit1.SetText(ToShown(held.init1));
  Edit2.SetText(ToShown(held.init2));
  edit3.SetText(ToShown(held.mail));
  Edit5.SetText(ToShown(held.ansver1));
  Edit4.SetText(ToShown(held.ansver2));
  SpinEdit7.SetValue(held.port);
}

// The fields go into the held settings first, because SaveSettings takes the port and the strings
// from there. It throws at the first value it cannot write, and the modal result is then not set.
void TSet_ans::SpeedButton1Click() {
  HeldSettings& held = settings::Held();
  held.aon = ToHeld(Edit6.Text());
  held.init1 = ToHeld(Edit1.Text());
  held.init2 = ToHeld(Edit2.Text());
  held.mail = ToHeld(edit3.Text());
  held.ansver1 = ToHeld(Edit5.Text());
  held.ansver2 = ToHeld(Edit4.Text());
  held.port = static_cast<uint8_t>(SpinEdit7.Value());
  // The playback level is the first argument: Slider2 holds playback and Slider1 recording.
  SaveSettings(Slider2.Value(), Slider1.Value());
  SetModalResult(ui::mrOk);
}

void TSet_ans::SpeedButton2Click() { SetModalResult(ui::mrNo); }

void TSet_ans::SpeedButton3Click() {
  ui::App().SetHelpFile(HostDirectory() + L"\\mivex32.HLP");
  ui::App().HelpContext(10);
}

// The field changes only when Execute returns true; both phrase fields share the one dialog
// object.
void TSet_ans::Edit5DblClick() {
  if (OpenDialog1.Execute(Handle())) Edit5.SetText(OpenDialog1.FileName());
}

void TSet_ans::Edit4DblClick() {
  if (OpenDialog1.Execute(Handle())) Edit4.SetText(OpenDialog1.FileName());
}

}  // namespace settings
