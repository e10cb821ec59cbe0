#include "ui/accessible.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdint>

#include "ui/module.h"

// The first part of an object's Release (see there): the count left, and in the high half the
// module to free when that was the last reference.
extern "C" uint64_t __stdcall VeltAccessibleDrop(ui::AccessibleObject* object);

namespace ui {

// The rows are simple elements: a child id names one, 1 for the first row.
class AccessibleObject final : public IAccessible {
 public:
  AccessibleObject(AccessibleSource& source, HWND hwnd, IAccessible* standard)
      : source_(&source), hwnd_(hwnd), standard_(standard) {
    // A hold on the DLL for as long as the object lives.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(ThisModule()), &module_);
    source.objects_.push_back(this);
  }
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // The control goes: from now on the object answers that it is gone. COM lets go of it too, so
  // only the reader's own references keep it.
  void Disconnect() {
    AddRef();
    source_ = nullptr;
    standard_->Release();
    standard_ = nullptr;
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
    Release();
  }

  // Release's own part, called by VeltAccessibleDrop.
  uint64_t Drop() {
    const LONG left = InterlockedDecrement(&references_);
    HMODULE module = nullptr;
    if (left == 0) {
      module = module_;
      delete this;
    }
    return uint64_t{reinterpret_cast<uintptr_t>(module)} << 32 | static_cast<ULONG>(left);
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  // The last Release lets go of the object's hold on the DLL, which may unload it while Release
  // runs: so that is Release's very last step, a jump to FreeLibrary in place of the return
  // (both take their one argument off the stack), and FreeLibrary returns to Release's caller.
  // The last Release so answers FreeLibrary's TRUE rather than 0 (the count is for tests alone).
  __attribute__((naked)) ULONG STDMETHODCALLTYPE Release() override {
    asm("pushl 4(%esp)\n\t"
        "call _VeltAccessibleDrop@4\n\t"
        "testl %edx, %edx\n\t"
        "jnz 1f\n\t"
        "ret $4\n"
        "1:\n\t"
        "movl %edx, 4(%esp)\n\t"
        "jmp *__imp__FreeLibrary@4");
  }

  // IDispatch: readers call the methods themselves.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Source() ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return standard_->get_accChildCount(count);
    if (!count) return E_POINTER;
    *count = source->AccessibleRows();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return standard_->get_accChild(child, out);
    if (!out) return E_POINTER;
    *out = nullptr;
    return Row(*source, child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child)) return Text(source->AccessibleName(), name);
    if (!HasRows(*source)) return standard_->get_accName(child, name);
    const int row = Row(*source, child);
    return row >= 0 ? Text(source->RowName(row), name) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return ForSelf(child, value, &IAccessible::get_accValue);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child) || !HasRows(*source)) return standard_->get_accDescription(child, description);
    const int row = Row(*source, child);
    return row >= 0 ? Text(source->RowDescription(row), description) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return standard_->get_accRole(child, role);
    // Wine's object calls every client a client.
    if (IsSelf(child)) return Number(ROLE_SYSTEM_LIST, role);
    if (Row(*source, child) < 0) return E_INVALIDARG;
    return Number(ROLE_SYSTEM_LISTITEM, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child) || !HasRows(*source)) return standard_->get_accState(child, state);
    const int row = Row(*source, child);
    return row >= 0 ? Number(static_cast<long>(source->RowState(row)), state) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return ForSelf(child, help, &IAccessible::get_accHelp);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child) || !HasRows(*source)) return standard_->get_accHelpTopic(file, child, topic);
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return ForSelf(child, keys, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return RowOrStandard(focus, &AccessibleSource::FocusedRow, &IAccessible::get_accFocus, GetFocus() == hwnd_);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return RowOrStandard(selection, &AccessibleSource::SelectedRow, &IAccessible::get_accSelection, true);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return ForSelf(child, action, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    return IsSelf(child) || !HasRows(*source) ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child) || !HasRows(*source)) return standard_->accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height) return E_POINTER;
    const int row = Row(*source, child);
    RECT place{};
    if (row < 0) return E_INVALIDARG;
    if (!source->RowPlace(row, place)) return S_FALSE;
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&place), 2);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source) || (IsSelf(start) && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD))
      return standard_->accNavigate(direction, start, end);
    if (!end) return E_POINTER;
    VariantInit(end);
    const int count = source->AccessibleRows();
    int to = -1;
    if (IsSelf(start)) {
      to = direction == NAVDIR_FIRSTCHILD ? 0 : count - 1;
    } else {
      const int row = Row(*source, start);
      if (row < 0) return E_INVALIDARG;
      if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) to = row + 1;
      if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) to = row - 1;
    }
    if (to < 0 || to >= count) return S_FALSE;
    return Number(to + 1, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return standard_->accHitTest(x, y, at);
    if (!at) return E_POINTER;
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    RECT client{};
    GetClientRect(hwnd_, &client);
    VariantInit(at);
    if (!PtInRect(&client, p)) return S_FALSE;
    return Number(source->RowAt(p) + 1, at);  // 0, the list itself, off the rows
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    return IsSelf(child) || !HasRows(*source) ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleObject() {
    if (!source_) return;
    std::erase(source_->objects_, this);
    standard_->Release();
  }

  // The control, while it and its window are there.
  const AccessibleSource* Source() const { return source_ && IsWindow(hwnd_) ? source_ : nullptr; }
  static bool HasRows(const AccessibleSource& source) { return source.HasRows(); }
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // The row a child id names, -1 when it names none.
  static int Row(const AccessibleSource& source, const VARIANT& child) {
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > source.AccessibleRows()) return -1;
    return static_cast<int>(child.lVal - 1);
  }
  static HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT Number(long value, VARIANT* out) {
    if (!out) return E_POINTER;
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
  }
  // A text the rows have none of: the standard object's for the control itself.
  HRESULT ForSelf(VARIANT child, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (IsSelf(child) || !HasRows(*source)) return (standard_->*get)(child, out);
    if (!out) return E_POINTER;
    *out = nullptr;
    return Row(*source, child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  // The focused or selected row of a list (none unless `applies`), else the standard answer.
  HRESULT RowOrStandard(VARIANT* out, int (AccessibleSource::*row)() const,
                        HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT*), bool applies) {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return (standard_->*get)(out);
    if (!out) return E_POINTER;
    VariantInit(out);
    const int r = applies ? (source->*row)() : -1;
    if (r >= 0) return Number(r + 1, out);
    return applies && get == &IAccessible::get_accFocus ? Number(CHILDID_SELF, out) : S_FALSE;
  }

  LONG references_ = 1;
  AccessibleSource* source_;
  HWND hwnd_;
  IAccessible* standard_;
  HMODULE module_ = nullptr;
};

AccessibleSource::~AccessibleSource() {
  // The list is taken first: a disconnection may end its object.
  for (const std::vector<AccessibleObject*> objects = std::move(objects_); AccessibleObject* object : objects)
    object->Disconnect();
}

LRESULT AccessibleSource::AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp) {
  if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))))
    return 0;
  auto* object = new AccessibleObject(*this, hwnd, standard);
  const LRESULT result = LresultFromObject(IID_IAccessible, wp, object);
  object->Release();  // the reader holds it now, or nobody does
  return result;
}

}  // namespace ui

uint64_t __stdcall VeltAccessibleDrop(ui::AccessibleObject* object) { return object->Drop(); }

namespace ui {

// S_FALSE, for a thread already in this mode, counts as success too and needs its own
// CoUninitialize. A thread in the other mode makes the call fail, and then nothing is undone
// later.
ComApartment::ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
  // COM counts initialisations per thread, so this must run on the thread that ran the
  // constructor.
  if (initialized_) CoUninitialize();
}

}  // namespace ui
