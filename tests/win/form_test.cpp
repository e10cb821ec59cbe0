// The UI layer's forms on real windows: what closing one leaves behind, and the keys a form
// with KeyPreview sees before its controls.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/win/leak_check.h"
#include "tests/win/plugin.h"
#include "tests/win/zoom_fixture.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/slider.h"
#include "ui/timer.h"
#include "zoomdisp/marker.h"
#include "zoomdisp/zoom_display.h"

namespace {

const ui::WindowClass& TestFormClass() {
  static const ui::WindowClass cls(L"TTestForm", 0, nullptr);
  return cls;
}

ui::FormDesc TestForm(const wchar_t* caption) {
  return {.Class = &TestFormClass(), .Caption = caption, .ClientWidth = 300, .ClientHeight = 220,
          .TextFont = {}};
}

// Two displays, one drawing through its picture, each with both kinds of marker.
class DisplayForm : public ui::Form {
 public:
  DisplayForm()
      : ui::Form(TestForm(L"DisplayForm")),
        Plain(Handle(), "ZoomDisplay1", {10, 10, 280, 95}),
        Buffered(Handle(), "ZoomDisplay2", {10, 115, 280, 95}) {
    Buffered.SetBuffered(true);
    for (zoomdisp::TZoomDisplay* d : {&Plain, &Buffered}) {
      d->SetWorldRect({0, 100, 999, 0});
      d->SetWindowRect({0, 100, 999, 0});
      d->SetSelection(100, 200);
      d->AddHorzMarker().SetPosition(50);
      d->AddVertMarker().SetPosition(500);
      d->OnPaint = [](zoomdisp::TCustomZoomDisplay& display) {
        display.MoveTo(0, 0);
        display.LineTo(999, 100);
      };
    }
  }

  zoomdisp::TZoomDisplay Plain;
  zoomdisp::TZoomDisplay Buffered;
};

void Repaint(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Shown, painted a few times and hidden, as a modal form is before it is closed.
ui::Form::Ptr<DisplayForm> UsedDisplayForm() {
  auto form = ui::Form::Create<DisplayForm>();
  ShowWindow(form->Handle(), SW_SHOWNA);
  for (int i = 0; i < 5; ++i) {
    form->Buffered.Redraw();
    Repaint(form->Handle());
  }
  form->Hide();
  return form;
}

TEST(FormLifetime, ClosingAFormWithDisplaysAndMarkersInvalidatesNoOtherWindow) {
  test::TopWindow other;
  auto form = UsedDisplayForm();
  test::PumpMessages(50);
  UpdateWindow(other.Get());
  ASSERT_FALSE(GetUpdateRect(other.Get(), nullptr, FALSE));
  form.reset();
  EXPECT_FALSE(GetUpdateRect(other.Get(), nullptr, FALSE)) << "closing the form repainted the desktop";
}

TEST(FormLifetime, OpeningRepaintingAndClosingLeavesNoGdiObjectAndNoMemory) {
  test::Plugin plugin;
  test::HostWindow host;
  const auto useExport = [&](const char* name, const wchar_t* formClass) {
    return [&plugin, &host, name, formClass] {
      plugin.Call(name, host.Get(), formClass, [](HWND form) {
        for (int i = 0; i < 5; ++i) Repaint(form);
        PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
      });
    };
  };
  EXPECT_EQ(test::GdiObjectsLeftBy([] { UsedDisplayForm(); }), 0) << "zoom displays with markers";
  EXPECT_EQ(test::GdiObjectsLeftBy(useExport("set_ansver", L"TSet_ans")), 0) << "settings window";
  EXPECT_EQ(test::GdiObjectsLeftBy(useExport("vivadid", L"TVoce_mail")), 0) << "manager window";
  // A spin edit's arrows once left their hook on the field's window when the field went first.
  EXPECT_LE(test::HeapBytesLeftBy([] { UsedDisplayForm(); }), 0) << "zoom displays with markers";
  EXPECT_LE(test::HeapBytesLeftBy(useExport("set_ansver", L"TSet_ans")), 0) << "settings window";
}

// An edit and a slider; with KeyPreview it writes down every key its handlers see, and the
// slider's position when a key comes up.
class KeyForm : public ui::Form {
 public:
  KeyForm()
      : ui::Form(TestForm(L"KeyForm")),
        Field(Handle(), {.Place = {10, 10, 100, 21}, .TextFont = {}}),
        Level(Handle(), {.Place = {10, 40, 28, 64}, .Vertical = true, .MaxValue = 10}) {
    SetKeyPreview(true);
  }

  std::vector<std::string> Seen;
  WORD Taken = 0;  // a key the form takes
  ui::Edit Field;
  ui::Slider Level;

 protected:
  void FormKeyDown(WORD& key, bool repeated) override {
    Seen.push_back((repeated ? "again " : "down ") + std::to_string(key));
    if (key == Taken) key = 0;
  }
  void FormKeyUp(WORD key) override {
    const LRESULT position = SendMessageW(Level.Handle(), TBM_GETPOS, 0, 0);
    Seen.push_back("up " + std::to_string(key) + " at " + std::to_string(position));
  }
  void FormKeyPress(wchar_t key) override { Seen.push_back("press " + std::to_string(key)); }
};

// One key event per tick, to the window that has the focus then, as the keyboard sends them.
struct KeyStep {
  UINT message;
  WPARAM key;
  bool again = false;  // a key-down of a key held down: the keyboard's auto-repeat
};

void Type(KeyForm& form, const std::vector<KeyStep>& steps) {
  size_t next = 0;
  ui::Timer keyboard(30);
  keyboard.SetOnTimer([&] {
    if (next == steps.size()) {
      PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
      return;
    }
    const KeyStep& s = steps[next++];
    PostMessageW(GetFocus(), s.message, s.key, s.message == WM_KEYUP ? 0xC0000001 : s.again ? 0x40000001 : 1);
  });
  keyboard.SetEnabled(true);
  form.ShowModal();
  keyboard.SetEnabled(false);
}

TEST(FormKeyPreview, TheFormSeesEachKeyFirstAndTheControlsStillGetThem) {
  auto form = ui::Form::Create<KeyForm>();
  Type(*form, {{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'},
               {WM_KEYDOWN, VK_TAB}, {WM_KEYUP, VK_TAB}, {WM_KEYDOWN, VK_DOWN}, {WM_KEYUP, VK_DOWN}});
  EXPECT_EQ(form->Seen, (std::vector<std::string>{"down 13", "press 13", "up 13 at 0", "down 65", "press 97",
                                                  "up 65 at 0", "down 9", "up 9 at 0", "down 40", "up 40 at 1"}));
  EXPECT_EQ(form->Field.Text(), L"a") << "the edit got its character";
}

// A key the form takes reaches no control and makes no character; its release still comes.
TEST(FormKeyPreview, AKeyTheFormTakesReachesNoControl) {
  auto form = ui::Form::Create<KeyForm>();
  form->Taken = 'B';
  Type(*form, {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYDOWN, 'B'}, {WM_KEYUP, 'B'}});
  EXPECT_EQ(form->Seen, (std::vector<std::string>{"down 65", "press 97", "up 65 at 0", "down 66", "up 66 at 0"}));
  EXPECT_EQ(form->Field.Text(), L"a");
}

// A held key's repeats reach the form told apart from its first press; the control still gets
// each of them.
TEST(FormKeyPreview, AHeldKeysRepeatsAreToldApart) {
  auto form = ui::Form::Create<KeyForm>();
  Type(*form, {{WM_KEYDOWN, 'A'}, {WM_KEYDOWN, 'A', true}, {WM_KEYDOWN, 'A', true}, {WM_KEYUP, 'A'}});
  EXPECT_EQ(form->Seen, (std::vector<std::string>{"down 65", "press 97", "again 65", "press 97", "again 65",
                                                  "press 97", "up 65 at 0"}));
  EXPECT_EQ(form->Field.Text(), L"aaa");
}

}  // namespace
