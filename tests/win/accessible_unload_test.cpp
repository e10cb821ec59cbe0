// Objects a screen reader keeps past the plug-in: the host frees the DLL while the reader still
// holds objects of the manager's list and slider and of a settings field. Each keeps the DLL's
// code in memory, answers that its control is gone, and the last one let go unloads the DLL.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <vector>

#include "tests/win/child_windows.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/own_load_fixture.h"

namespace {

IAccessible* ObjectOf(HWND control) {
  IAccessible* object = nullptr;
  AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                             reinterpret_cast<void**>(&object));
  return object;
}

VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// What a reader may ask of an object, each call's answer.
std::vector<HRESULT> AskEverything(IAccessible& object) {
  BSTR text = nullptr;
  long n = 0, left = 0, top = 0, width = 0, height = 0;
  IDispatch* parent = nullptr;
  VARIANT out;
  VariantInit(&out);
  std::vector<HRESULT> answers{
      object.get_accName(Self(), &text),
      object.get_accChildCount(&n),
      object.get_accParent(&parent),
      object.get_accRole(Self(), &out),
      object.get_accState(Self(), &out),
      object.get_accFocus(&out),
      object.accLocation(&left, &top, &width, &height, Self()),
      object.accHitTest(0, 0, &out),
  };
  SysFreeString(text);
  return answers;
}

// A call that could return into code that is gone: a jump to an address of no module ends the call
// (false) rather than the test's process.
void* escape[5];
void JumpBack() { __builtin_longjmp(escape, 1); }
LONG CALLBACK ToJumpBack(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& fault = *info->ExceptionRecord;
  HMODULE owner = nullptr;
  if (fault.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || fault.ExceptionInformation[0] != 8 /* execute */ ||
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(fault.ExceptionAddress), &owner))
    return EXCEPTION_CONTINUE_SEARCH;
  info->ContextRecord->Eip = reinterpret_cast<DWORD>(&JumpBack);
  return EXCEPTION_CONTINUE_EXECUTION;
}
bool Returns(const std::function<void()>& call) {
  void* const handler = AddVectoredExceptionHandler(1, ToJumpBack);
  bool returned = false;
  if (__builtin_setjmp(escape) == 0) {
    call();
    returned = true;
  }
  RemoveVectoredExceptionHandler(handler);
  return returned;
}

using AccessibleAfterUnload = test::OwnLoadTest;

TEST_F(AccessibleAfterUnload, AnObjectKeptPastFreeLibraryAnswersDisconnectedAndTheLastLetGoUnloadsTheDll) {
  std::vector<IAccessible*> kept;
  {
    const test::Plugin plugin;
    ASSERT_NE(plugin.Module(), nullptr);
    plugin.Call("vivadid", host_.Get(), L"TVoce_mail", [&](HWND form) {
      const test::ManagerWindow w(form);
      kept.push_back(ObjectOf(w.List()));
      kept.push_back(ObjectOf(w.Slider()));
      PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    plugin.Call("set_ansver", host_.Get(), L"TSet_ans", [&](HWND form) {
      const HWND panel = FindWindowExW(form, nullptr, L"TPanel", nullptr);
      kept.push_back(ObjectOf(test::ChildAt(panel, L"Edit", 8, 57)));
      PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
  }
  ASSERT_EQ(kept.size(), 3u);
  for (IAccessible* object : kept) ASSERT_NE(object, nullptr);
  // Were the code gone, a call would jump into nothing: the objects are left alone then.
  ASSERT_NE(GetModuleHandleW(L"Velt_ans.dll"), nullptr) << "the DLL went while a reader held its objects";

  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    EXPECT_EQ(AskEverything(*kept[i]), std::vector<HRESULT>(8, RPC_E_DISCONNECTED));
  }
  kept[0]->Release();
  kept[1]->Release();
  EXPECT_NE(GetModuleHandleW(L"Velt_ans.dll"), nullptr) << "one object is still held";
  EXPECT_TRUE(Returns([&] { kept[2]->Release(); })) << "the last Release returned into the unloaded DLL";
  EXPECT_EQ(GetModuleHandleW(L"Velt_ans.dll"), nullptr) << "the last object let go, the DLL stays loaded";
}

// A host that has COM on its thread already keeps it past the window: an object handed out that
// no reader took (its marshalled answer never read) goes with its window all the same, and the
// DLL unloads when the host frees it.
TEST_F(AccessibleAfterUnload, AnObjectNoReaderTookGoesWithItsWindowAndTheDllStillUnloads) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  LRESULT answer = 0;
  {
    const test::Plugin plugin;
    ASSERT_NE(plugin.Module(), nullptr);
    plugin.Call("vivadid", host_.Get(), L"TVoce_mail", [&](HWND form) {
      answer = SendMessageW(test::ManagerWindow(form).List(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
      PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
  }
  EXPECT_GT(answer, 0) << "the list handed out its object";
  EXPECT_EQ(GetModuleHandleW(L"Velt_ans.dll"), nullptr) << "an object nobody holds kept the DLL";
  CoUninitialize();
}

}  // namespace
