/*
 * Builds the main window: small functions fill in descriptions of the controls, the constructor
 * makes the controls from them, and its body connects their events to the form's handlers. The
 * handlers do the work, acting on the rows, the player and the display, so little here decides
 * anything beyond layout and starting values. The display's starting extents last until
 * DataChunkRead fits it to a recording.
 */
#include "manager/voce_mail_form.h"

#include "manager/core/message_columns.h"
#include "manager/core/message_row.h"

namespace manager {

namespace {

const ui::WindowClass& FormClass() {
  // Made on the first call and kept until the program ends, so the pointer given to the form's
  // base stays valid.
  static const ui::WindowClass cls(L"TVoce_mail", 0, nullptr);
  return cls;
}

constexpr COLORREF kListColor = 12639424;  // red 192, green 220, blue 192
constexpr COLORREF kIconKey = RGB(255, 0, 255);
constexpr int kIconSize = 16;

ui::LabelDesc Header() {
  ui::LabelDesc desc;
  desc.Place = {16, 8, 44, 16};
  desc.Caption = L"Почта ";
  desc.TextFont = {L"MS Sans Serif", -13};
  return desc;
}

// The title "VivAdid" in one colour; drawn twice, yellow over a black shadow.
ui::LabelDesc Title(int left, int top, COLORREF color) {
  // The constructor makes the black copy at 408, 16 before the yellow one at 404, 12. The later
  // label lies on top, which leaves the shadow four pixels to the right and below.
  ui::LabelDesc desc;
  desc.Place = {left, top, 0, 0};
  desc.Caption = L"VivAdid";
  desc.TextFont = {L"Arial", -27, true, false, RUSSIAN_CHARSET};
  desc.Color = color;
  desc.ShowAccelChar = false;
  return desc;
}

// Label2 and Label3 start invisible, yet Timer1Timer still writes the playing time and the sample
// rate into them on each tick.
ui::LabelDesc Hidden(int left, int top) {
  ui::LabelDesc desc;
  desc.Place = {left, top, 0, 0};
  desc.Visible = false;
  return desc;
}

ui::ListViewDesc Messages(HIMAGELIST icons) {
  ui::ListViewDesc desc;
  desc.Place = {16, 24, 361, 137};
  desc.Color = kListColor;
  // The order must agree with the column numbers: ShowSortMarks walks from kStatusColumn to
  // kFileColumn, and a header click passes its column number to AfterClickOn.
  desc.Columns = {{L"Статус", kLaidOutColumns.Status},
                  {L"Дата", kLaidOutColumns.Date},
                  {L"Время", kLaidOutColumns.Time},
                  {L"Файл", kLaidOutColumns.File}};
  // The list numbers the rows itself, so RowTexts supplies just the date, time and name.
  desc.NumberedRows = true;
  desc.Images = icons;
  desc.CheckBoxes = true;
  desc.RowSelect = true;
  desc.GridLines = true;
  desc.HideSelection = false;
  desc.RowHints = true;
  return desc;
}

ui::SliderDesc Volume() {
  ui::SliderDesc desc;
  desc.Name = L"Громкость";
  desc.Place = {384, 48, 137, 25};
  desc.MinValue = 0;
  desc.MaxValue = 32;
  desc.Increment = 1;
  desc.Ticks = true;
  desc.Thumb = L"MANAGER_THUMB";
  return desc;
}

// Turns the panel's inner edges into a position and size: edges 2, 2, 151, 79 would give left 2,
// top 2, width 149, height 77.
ui::Bounds Filling(const ui::Panel& panel) {
  const RECT r = panel.Inside();
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The display as the layout sets it: black, a lime pen, no zoom, no scroll bar, and a world and
// window for 16-bit sound at 11025 frames per second until a recording is read.
void SetUpDisplay(zoomdisp::TZoomDisplay& d) {
  d.SetBuffered(true);
  d.SetColor(0x000000);
  d.Pen().SetColor(0x00FF00);
  d.SetDrawSelectionMode(zoomdisp::TDrawSelectionMode::smPatInvert);
  d.SetSelectionColor(0xFFFF00);
  d.SetMonochromeBitmap(false);
  d.SetZoomMode(zoomdisp::TZoomMode::zmZoomOff);
  d.SetZoomStartMode(zoomdisp::TZoomStartMode::zmManual);
  d.SetAutoScrollHorz(false);
  d.SetAutoScrollVert(false);
  d.HorzScrollBar().SetVisible(false);
  // Left, top, right, bottom, with both ends counted: frames 0 to 22049 are 22050 frames, two
  // seconds at 11025 per second. The top is the larger number because amplitude grows upwards.
  d.SetWorldRect({0, 32767, 22049, -32768});
  d.SetMaxWindowWidth(11025);
  // The first 11025 frames, one second: half of the world above and exactly the maximum window
  // width.
  d.SetWindowRect({0, 32767, 11024, -32768});
}

}  // namespace

// The base form comes first, so Handle() can be used by the members. They are then made in the
// order the class declares them, whatever order is written here: Watch must precede FileListBox1,
// ImageList1 must precede ListView1, and a panel must precede its children.
TVoce_mail::TVoce_mail()
    : ui::Form({.Class = &FormClass(), .Caption = L"Менеджер голосовой почты", .ClientWidth = 547,
                .ClientHeight = 208, .TextFont = {}}),
      Watch(std::make_unique<MailboxWatch>(SettingsMailbox(), Handle(), kMailboxChanged)),
      FileListBox1(L"*.wav", Watch->Directory()),
      ImageList1(L"MANAGER_STATUS", kIconSize, kIconKey),
      Panel1(Handle(), {.Place = {0, 0, 547, 208},
                        .Outer = ui::Bevel::Raised,
                        .Inner = ui::Bevel::Lowered,
                        .BevelWidth = 2,
                        .Color = RGB(192, 192, 192)}),
      Image2(Panel1.Handle(), {{4, 4, 539, 104}}),
      Image3(Panel1.Handle(), {{4, 108, 539, 96}}),
      Label1(Panel1.Handle(), Header()),
      Label4(Panel1.Handle(), Title(408, 16, RGB(0, 0, 0))),
      Label5(Panel1.Handle(), Title(404, 12, RGB(255, 255, 0))),
      SpeedButton1(Panel1.Handle(), {{16, 168, 33, 25}, L"MANAGER_DELETE_LISTENED", L"Удалить прослушанное"}),
      SpeedButton2(Panel1.Handle(), {{48, 168, 33, 25}, L"MANAGER_DELETE_CHECKED", L"Удалить помеченное"}),
      SpeedButton3(Panel1.Handle(), {{112, 168, 33, 25}, L"MANAGER_PLAY_IN_ORDER", L"Прослушать по порядку"}),
      SpeedButton5(Panel1.Handle(), {{184, 168, 25, 25}, L"MANAGER_PLAY", L"Прослушать запись"}),
      SpeedButton6(Panel1.Handle(), {{208, 168, 25, 25}, L"MANAGER_STOP", L"Стоп"}),
      SpeedButton4(Panel1.Handle(), {{424, 168, 81, 25}, L"MANAGER_EXIT", L"Вошь and GO", L"Выход"}),
      Label2(Panel1.Handle(), Hidden(264, 176)),
      Label3(Panel1.Handle(), Hidden(344, 176)),
      Image4(Panel1.Handle(), {{520, 54, 17, 14}, true, L"Mpeg-play+тест голоса"}),
      ListView1(Panel1.Handle(), Messages(ImageList1.Handle())),
      Panel3(Panel1.Handle(), {.Place = {384, 80, 153, 81},
                               .Outer = ui::Bevel::Lowered,
                               .Color = RGB(0, 0, 0)}),
      ZoomDisplay1(Panel3.Handle(), "ZoomDisplay1", Filling(Panel3)),
      Slider1(Panel1.Handle(), Volume()) {
  SetUpDisplay(ZoomDisplay1);
  // What a screen reader names the display by; it shows no text.
  SetWindowTextW(ZoomDisplay1.Handle(), L"Запись сообщения");
  Image4.LoadFromResource(L"MANAGER_IMAGE4");
  SetActiveControl(ListView1.Handle());
  // The form sees keys before the focused list does, so Enter can play and releasing Up or Down
  // can select.
  SetKeyPreview(true);
  // The handlers from here on capture this, so the form must stay at the address where it was
  // made.
  ListView1.OnClick = [this] { ListView1Click(); };
  ListView1.OnContextMenu = [this](int row, POINT screen) { ListView1ContextMenu(row, screen); };
  ListView1.OnRowHint = [this](int row) { return RowHint(row); };
  // Read from the row's icon when asked, so the description follows ShowListened and MarkRowNew
  // without a separate update.
  ListView1.OnRowDescription = [this](int row) { return std::wstring(StatusText(ListView1.ImageIndex(row))); };
  ListView1.OnColumnClick = [this](int column) { ListView1ColumnClick(column); };
  // Only x is passed on: a double-click chooses a frame, and its height does not matter.
  ZoomDisplay1.OnDblClick = [this](zoomdisp::TCustomZoomDisplay&, UINT, int x, int) { ZoomDisplay1DblClick(x); };
  ZoomDisplay1.OnMouseUp = [this](zoomdisp::TCustomZoomDisplay&, zoomdisp::TMouseButton button, UINT, int x, int y) {
    if (button == zoomdisp::TMouseButton::mbRight) ZoomDisplay1ContextMenu(x, y);
  };
  ZoomDisplay1.OnPaint = [this](zoomdisp::TCustomZoomDisplay&) { ZoomDisplay1Paint(); };
  ZoomDisplay1.OnSelectionChange = [this](zoomdisp::TCustomZoomDisplay&) { ZoomDisplay1SelectionChange(); };
  ZoomDisplay1.OnDragOver = [this](zoomdisp::TCustomZoomDisplay&, zoomdisp::TMarker& source, int, int,
                                   zoomdisp::TDragState, bool& accept) { ZoomDisplay1DragOver(source, accept); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4.OnClick = [this] { SpeedButton4Click(); };
  SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
  SpeedButton6.OnClick = [this] { SpeedButton6Click(); };
  // StartPlayer turns Timer1 on, SpeedButton3Click Timer2, and WatchRecordings Timer3.
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  Timer2.SetOnTimer([this] { Timer2Timer(); });
  Timer3.SetOnTimer([this] { Timer3Timer(); });
  Slider1.OnChange = [this] { Slider1Change(); };
  // The two images cover the panel inside its 4-pixel edge (4 to 108, then 108 to 204, of 208), so
  // all three need the same handlers for the whole background to drag the window. The sender goes
  // along because OnPanel1 needs it with the point.
  for (ui::MouseEvents* m : {&Panel1.Mouse, &Image2.Mouse, &Image3.Mouse}) {
    m->OnMouseDown = [this](HWND s, ui::MouseButton b, int x, int y) { Panel1MouseDown(s, b, x, y); };
    m->OnMouseMove = [this](HWND s, int x, int y) { Panel1MouseMove(s, x, y); };
    m->OnMouseUp = [this](HWND s, ui::MouseButton b, int x, int y) { Panel1MouseUp(s, b, x, y); };
  }
}

}  // namespace manager
