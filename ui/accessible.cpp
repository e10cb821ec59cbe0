/*
 * Answers a screen reader's WM_GETOBJECT for a window's client with a COM object that wraps the
 * system's standard one. AnswerGetObject builds the object and hands it over; after that the
 * reader's references keep it alive, even past the window. Apart from get_accParent and the two
 * put methods, the IAccessible methods look the control up afresh through Source, then answer from
 * its AccessibleSource or forward to the standard object. Row turns a child id into a row index,
 * while Text and Number pack the results.
 */
#include "ui/accessible.h"

#include <oleacc.h>

#include "ui/control.h"

namespace ui {

namespace {

// The rows are simple elements: a child id names one, 1 for the first row.
class AccessibleObject final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object without adding one; the destructor
  // gives it back.
  AccessibleObject(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the receiver ends with
      // Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member can't be read once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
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
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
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
    // A row has no object of its own. S_FALSE with a null pointer tells the reader to go on asking
    // this object, passing the child id.
    return Row(*source, child) >= 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    // Tested before HasRows because the control names itself whether or not it is a list; its
    // description and state come from the standard object instead.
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
    // A row counts as focused only while the window has the keyboard focus. GetFocus knows just
    // the calling thread's windows, so the test relies on the call running on the window's thread.
    return RowOrStandard(focus, &AccessibleSource::FocusedRow, &IAccessible::get_accFocus, GetFocus() == hwnd_);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    // A selection stands without the focus, so no condition is set here.
    return RowOrStandard(selection, &AccessibleSource::SelectedRow, &IAccessible::get_accSelection, true);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return ForSelf(child, action, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    // Rows can be read but not selected from outside; this code says that a simple element lacks
    // the method.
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
    // A valid row may have no place at the moment, which S_FALSE keeps apart from the E_INVALIDARG
    // of a bad id.
    if (!source->RowPlace(row, place)) return S_FALSE;
    // The rectangle is converted as two corner points, since readers expect screen coordinates.
    // With the client origin at 300, 200, a row at 10, 20, 110, 40 becomes 310, 220, 410, 240 and
    // is reported as left 310, top 220, width 100, height 20.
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
    // From the list itself only the first and last child lead to rows. Other directions lead to
    // neighbouring windows, which the standard object knows.
    if (!HasRows(*source) || (IsSelf(start) && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD))
      return standard_->accNavigate(direction, start, end);
    if (!end) return E_POINTER;
    VariantInit(end);
    const int count = source->AccessibleRows();
    // Stays -1 for directions a single column of rows lacks, such as left or right, and so ends in
    // S_FALSE below.
    int to = -1;
    if (IsSelf(start)) {
      // In an empty list these give 0 and -1, and both fail the range check below.
      to = direction == NAVDIR_FIRSTCHILD ? 0 : count - 1;
    } else {
      const int row = Row(*source, start);
      if (row < 0) return E_INVALIDARG;
      if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) to = row + 1;
      if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) to = row - 1;
    }
    // With 3 rows, going next from child id 2 means row 1, so to is 2 and the answer is id 3. From
    // id 3, to is 3, past the end, and end stays empty.
    if (to < 0 || to >= count) return S_FALSE;
    return Number(to + 1, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    if (!HasRows(*source)) return standard_->accHitTest(x, y, at);
    if (!at) return E_POINTER;
    POINT p{x, y};
    // The reader passes screen coordinates, while RowAt and the client rectangle use the window's
    // own.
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
  // Private, so that the object can end only through Release.
  ~AccessibleObject() { standard_->Release(); }

  // The control, while the window it was asked for is still its window.
  const AccessibleSource* Source() const {
    // The cast goes sideways from Control to AccessibleSource and gives null for a control that
    // isn't one. Use the pointer only within the current call, as the control may be gone by the
    // next.
    return IsWindow(hwnd_) ? dynamic_cast<const AccessibleSource*>(Control::FromHandle(hwnd_)) : nullptr;
  }
  static bool HasRows(const AccessibleSource& source) { return source.HasRows(); }
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // The row a child id names, -1 when it names none.
  static int Row(const AccessibleSource& source, const VARIANT& child) {
    // Checked against the present count, because rows may have changed since the reader got its
    // id. With 5 rows, ids 1 to 5 give 0 to 4; id 0, the control itself, and id 6 give -1.
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > source.AccessibleRows()) return -1;
    return static_cast<int>(child.lVal - 1);
  }
  static HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // S_FALSE with a null string means there is no such text, as opposed to a failed allocation.
    // Otherwise the caller owns the string and frees it.
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  static HRESULT Number(long value, VARIANT* out) {
    if (!out) return E_POINTER;
    // VariantInit doesn't free an earlier value, so out is taken as uninitialised.
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
  }
  // A text the rows have none of: the standard object's for the control itself.
  HRESULT ForSelf(VARIANT child, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    const AccessibleSource* source = Source();
    if (!source) return RPC_E_DISCONNECTED;
    // The getter is called through a member pointer, which lets value, help, shortcut and default
    // action share this method.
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
    // A focused list without a focused row reports itself as the focus. Otherwise S_FALSE goes
    // with the empty variant, meaning nothing is focused or selected.
    return applies && get == &IAccessible::get_accFocus ? Number(CHILDID_SELF, out) : S_FALSE;
  }

  // Starts at 1 for the creator, AnswerGetObject, which drops that reference after the handover.
  LONG references_ = 1;
  HWND hwnd_;
  IAccessible* standard_;
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp) {
  // Only the low 32 bits count: OBJID_CLIENT is negative, and a 64-bit lp may carry it with or
  // without sign extension.
  if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))))
    return 0;
  auto* object = new AccessibleObject(hwnd, standard);
  // Takes a reference of its own on success. The result must go back unchanged as the answer to
  // WM_GETOBJECT.
  const LRESULT result = LresultFromObject(IID_IAccessible, wp, object);
  object->Release();  // the reader holds it now, or nobody does
  return result;
}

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
