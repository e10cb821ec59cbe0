// What a screen reader reads of both windows, asked as a reader asks: AccessibleObjectFromWindow
// for a control's client, then get_accName; for the message list its rows as children, each with
// its name, description, role and state.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/win/child_windows.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/registry_fixture.h"

namespace {

using test::Click;
using test::ManagerWindow;
using test::Row;

// Lets unique_ptr own a COM reference. unique_ptr never calls its deleter on a null pointer, so no
// check is needed.
struct ComRelease {
  void operator()(IUnknown* p) const { p->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, ComRelease>;

// The call returns a reference that the caller owns, and it passes straight to the smart pointer.
// A failure gives a null object, which callers have to test.
Accessible ObjectOf(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return Accessible(object);
}

// Child ids count from 1, and CHILDID_SELF, which is 0, means the object itself. A VT_I4 value
// owns nothing, so it never needs VariantClear.
VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring Taken(BSTR text) {
  std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring(L"<none>");
  SysFreeString(text);
  return s;
}

std::wstring NameOf(IAccessible& object, long child = CHILDID_SELF) {
  BSTR name = nullptr;
  object.get_accName(Child(child), &name);
  return Taken(name);
}

std::wstring DescriptionOf(IAccessible& object, long child) {
  BSTR text = nullptr;
  object.get_accDescription(Child(child), &text);
  return Taken(text);
}

// Takes the getter as a member pointer, so role and state share one path. Returns -1 when the call
// fails or the answer is not a number, as a role may also be given as a string.
long NumberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible& object, long child) {
  VARIANT out;
  VariantInit(&out);
  if (FAILED((object.*get)(Child(child), &out)) || out.vt != VT_I4) return -1;
  return out.lVal;
}

// A control's name as a screen reader reads it.
std::wstring ReadName(HWND control) {
  // Each way of failing has its own text, so a failed comparison shows which step found nothing.
  if (!control) return L"<no control>";
  const Accessible object = ObjectOf(control);
  return object ? NameOf(*object) : L"<no object>";
}

// control is just a label for failure messages; hwnd is what gets read.
struct Named {
  const char* control;
  HWND hwnd;
  std::wstring name;
};

void ExpectNames(const std::vector<Named>& controls) {
  for (const Named& c : controls) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(ReadName(c.hwnd), c.name);
  }
}

using AccessibleNames = test::MailboxTest;

TEST_F(AccessibleNames, EveryControlOfTheManagerHasTheNameItsHintOrCaptionGives) {
  Make(L"a.wav", 200);
  Open([&](const ManagerWindow& w) {
    // The list and the label above it must both read as this text, which includes the mailbox
    // folder.
    const std::wstring header = L"Почта (" + mailbox_ + L")";
    ExpectNames({
        {"delete listened", w.At(L"Button", 16, 168), L"Удалить прослушанное"},
        {"delete checked", w.At(L"Button", 48, 168), L"Удалить помеченное"},
        {"play in order", w.At(L"Button", 112, 168), L"Прослушать по порядку"},
        {"play", w.At(L"Button", 184, 168), L"Прослушать запись"},
        {"stop", w.At(L"Button", 208, 168), L"Стоп"},
        {"exit", w.Exit(), L"Выход"},
        {"volume", w.Slider(), L"Громкость"},
        {"waveform", w.Display(), L"Запись сообщения"},
        {"message list", w.List(), header},
        {"its label", w.Header(), header},
        {"small picture", w.At(L"Static", 520, 54), L"Mpeg-play+тест голоса"},
    });
    // Comes last, because the handles above are valid only while the window is open.
    Click(w.Exit());
  });
}

// Each row is a child of the list: its name what it shows (number, date, time, name), its
// description what its icon shows, its state the check box, the selection and the focus.
TEST_F(AccessibleNames, EachRowOfTheListIsReadWithItsTextsAndItsState) {
  Make(L"a.wav", 200);
  Make(L"~b.wav", 200);
  Make(L"c.wav", 10);
  // Filled in by the callbacks and checked after the window has closed. The -1 values match no
  // expected result, so an answer that never came fails the test.
  std::vector<Row> rows;
  long count = -1;
  std::vector<std::wstring> names, descriptions;
  std::vector<long> roles, states;
  long focus = -1, selection = -1, listRole = -1;
  OpenAndRun({
      [&](const ManagerWindow& w) {
        // Checking row 2 and then clicking row 0 puts the check mark and the selection on
        // different rows, so the states can be told apart below.
        w.Check(2);
        w.ClickRow(0);
      },
      [&](const ManagerWindow& w) {
        rows = w.Rows();
        const Accessible list = ObjectOf(w.List());
        ASSERT_TRUE(list);
        list->get_accChildCount(&count);
        listRole = NumberOf(&IAccessible::get_accRole, *list, CHILDID_SELF);
        // Child n is row n - 1, so names[0] comes from child 1.
        for (long child = 1; child <= static_cast<long>(rows.size()); ++child) {
          names.push_back(NameOf(*list, child));
          descriptions.push_back(DescriptionOf(*list, child));
          roles.push_back(NumberOf(&IAccessible::get_accRole, *list, child));
          states.push_back(NumberOf(&IAccessible::get_accState, *list, child));
        }
        VARIANT v;
        VariantInit(&v);
        // With nothing focused the call does not return S_OK with a number, and focus keeps its
        // -1.
        if (list->get_accFocus(&v) == S_OK && v.vt == VT_I4) focus = v.lVal;
        VariantInit(&v);
        // Several selected rows would come back as an object rather than VT_I4, so this also
        // checks that just one is selected.
        if (list->get_accSelection(&v) == S_OK && v.vt == VT_I4) selection = v.lVal;
      },
  });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(listRole, ROLE_SYSTEM_LIST);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const Row& r = rows[i];
    EXPECT_EQ(names[i], r.number + L", " + r.date + L", " + r.time + L", " + r.name);
    EXPECT_EQ(roles[i], ROLE_SYSTEM_LISTITEM);
    EXPECT_TRUE(states[i] & STATE_SYSTEM_SELECTABLE);
    // The state is a set of bits, so each is masked out and compared as a bool with the one row
    // that should have it.
    EXPECT_EQ((states[i] & STATE_SYSTEM_SELECTED) != 0, i == 0);
    EXPECT_EQ((states[i] & STATE_SYSTEM_FOCUSED) != 0, i == 0);
    EXPECT_EQ((states[i] & STATE_SYSTEM_CHECKED) != 0, i == 2);
  }
  // Sorted, ~b.wav (shown as b.wav) comes first.
  EXPECT_EQ(rows[0].name, L"b.wav");
  EXPECT_EQ(rows[1].name, L"a.wav");
  // In row order: ~b.wav reads as listened, a.wav as new, and c.wav, made with 10 instead of 200,
  // as empty.
  EXPECT_EQ(descriptions, (std::vector<std::wstring>{L"прослушано", L"новое", L"пустое"}));
  // A child id, so 1 means row 0.
  EXPECT_EQ(focus, 1);
  EXPECT_EQ(selection, 1);
}

// The list names no row it does not have; an object a reader keeps after the window has gone
// answers that it is gone.
TEST_F(AccessibleNames, AChildBeyondTheRowsIsRefusedAndAnObjectKeptAfterTheWindowIsDisconnected) {
  Make(L"a.wav", 200);
  // Starts as a success, so the test fails if the call is never made.
  HRESULT beyond = S_OK;
  Accessible kept;
  Open([&](const ManagerWindow& w) {
    kept = ObjectOf(w.List());
    ASSERT_TRUE(kept);
    BSTR name = nullptr;
    // With one recording, 2 is the first id past the end.
    beyond = kept->get_accName(Child(2), &name);
    SysFreeString(name);
    Click(w.Exit());
  });
  EXPECT_EQ(beyond, E_INVALIDARG);
  // An ASSERT inside the callback leaves only the callback, so the pointer is tested again before
  // it is used here.
  ASSERT_TRUE(kept);
  BSTR name = nullptr;
  long count = -1;
  // kept still holds its reference, so calling it is valid although the window is gone; the answer
  // has to be an error and not old data.
  EXPECT_EQ(kept->get_accName(Child(1), &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(kept->get_accChildCount(&count), RPC_E_DISCONNECTED);
  SysFreeString(name);
}

// Removes the settings key before and after each test, so neither starts from nor leaves stored
// values. The members are constructed before SetUp runs and destroyed after TearDown, host_ first.
class SettingsNames : public ::testing::Test {
 protected:
  void SetUp() override { test::SettingsKey::Remove(); }
  void TearDown() override { test::SettingsKey::Remove(); }
  test::Plugin plugin_;
  test::HostWindow host_;
};

// The fields by their labels, the sliders and buttons by their hints.
TEST_F(SettingsNames, EveryFieldSliderAndButtonHasTheTextOfItsLabelOrHint) {
  plugin_.Call("set_ansver", host_.Get(), L"TSet_ans", [](HWND form) {
    // The positions below are relative to this panel, and ChildAt accepts direct children only, so
    // the form itself would not do as the parent.
    const HWND panel = FindWindowExW(form, nullptr, L"TPanel", nullptr);
    auto at = [panel](const wchar_t* cls, int left, int top) { return test::ChildAt(panel, cls, left, top); };
    // The arrows are found as the next window after their edit field in Z-order, and must read the
    // same label as the field.
    ExpectNames({
        {"Edit6", at(L"Edit", 8, 57), L"Для  АОН модема"},
        {"Edit1", at(L"Edit", 8, 97), L"Инициализация"},
        {"Edit2", at(L"Edit", 8, 137), L"Поднятие + АОН"},
        {"edit3", at(L"Edit", 8, 184), L"Директория для голосовой почты"},
        {"Edit5", at(L"Edit", 8, 225), L"Фраза №1"},
        {"Edit4", at(L"Edit", 8, 263), L"Фраза №2"},
        {"SpinEdit7", at(L"Edit", 135, 57), L"СОМ"},
        {"SpinEdit7's arrows", GetWindow(at(L"Edit", 135, 57), GW_HWNDNEXT), L"СОМ"},
        {"Slider1", at(TRACKBAR_CLASSW, 128, 96), L"Уровень записи при автоответе"},
        {"Slider2", at(TRACKBAR_CLASSW, 152, 96), L"Уровень воспроизведения при автоответе"},
        {"save", at(L"Button", 205, 124), L"Запомнить"},
        {"exit", at(L"Button", 205, 146), L"Выйти"},
        {"help", at(L"Button", 205, 102), L"Помощь"},
    });
    // The same button that is listed above as "exit".
    Click(at(L"Button", 205, 146));
  });
}

}  // namespace
