// What the static C++ run-time makes once for each load of the DLL and never gives back: the locks
// it makes at first use (the unwinder's, the one over static locals, the thread storage's), a
// semaphore each; the key of its thread storage, a TLS index; and its emergency pool for
// exceptions (18.5 KB). A host that loads the DLL for each call would carry them all, and after
// about a thousand loads the run-time would find no TLS index and end the process.
//
// So the DLL sees what the run-time makes. Every semaphore and TLS index of the DLL is the
// run-time's (our own code makes none), and parts of the run-time make and give them back inline:
// this file stands in for the DLL's imports of CreateSemaphoreW and TlsAlloc, and of CloseHandle
// and TlsFree, through which everything linked into the DLL gives back what it made (a value given
// back is crossed off, so that a value the system has handed out again since is never touched).
// The DLL's entry point, once the run-time has closed down at unload, gives back what is still
// there.
#include <windows.h>

namespace __gnu_cxx {
// libstdc++'s own release of its emergency pool.
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

// Values made and not yet given back, without a lock (that would be one more thing to make): a
// value takes a free slot and leaves it when given back. 0 is no value.
class Made {
 public:
  void Add(LONG value) {
    for (LONG& slot : slots_)
      if (InterlockedCompareExchange(&slot, value, 0) == 0) return;
  }
  void Remove(LONG value) {
    for (LONG& slot : slots_)
      if (InterlockedCompareExchange(&slot, 0, value) == value) return;
  }
  template <typename F>
  void GiveBack(F give) {
    for (LONG& slot : slots_)
      if (const LONG value = InterlockedExchange(&slot, 0)) give(value);
  }

 private:
  LONG slots_[32] = {};
};

Made semaphores;
Made keys;  // TLS index + 1, index 0 being valid

LONG Value(void* handle) { return static_cast<LONG>(reinterpret_cast<INT_PTR>(handle)); }
LONG KeyValue(DWORD key) { return static_cast<LONG>(key + 1); }

void GiveBackRuntimeState() {
  semaphores.GiveBack([](LONG h) { CloseHandle(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(h))); });
  keys.GiveBack([](LONG k) { TlsFree(static_cast<DWORD>(k - 1)); });
  __gnu_cxx::__freeres();
}

// What an import stands in for: the function itself, looked up at each call (a static would be
// guarded by one of the very locks being made).
template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

HANDLE WINAPI CreateSeenSemaphore(SECURITY_ATTRIBUTES* attributes, LONG initial, LONG maximum,
                                  const wchar_t* name) {
  const auto create = Real<decltype(&CreateSemaphoreW)>("CreateSemaphoreW");
  const HANDLE made = create ? create(attributes, initial, maximum, name) : nullptr;
  if (made) semaphores.Add(Value(made));
  return made;
}

DWORD WINAPI SeenTlsAlloc() {
  const auto alloc = Real<decltype(&TlsAlloc)>("TlsAlloc");
  const DWORD index = alloc ? alloc() : TLS_OUT_OF_INDEXES;
  if (index != TLS_OUT_OF_INDEXES) keys.Add(KeyValue(index));
  return index;
}

BOOL WINAPI CloseSeenHandle(HANDLE handle) {
  semaphores.Remove(Value(handle));
  const auto close = Real<decltype(&CloseHandle)>("CloseHandle");
  return close && close(handle);
}

BOOL WINAPI SeenTlsFree(DWORD index) {
  keys.Remove(KeyValue(index));
  const auto free = Real<decltype(&TlsFree)>("TlsFree");
  return free && free(index);
}

}  // namespace

extern "C" {

// The DLL's imports, as the run-time's code calls them.
void* importOfCreateSemaphore asm("__imp__CreateSemaphoreW@16") = reinterpret_cast<void*>(&CreateSeenSemaphore);
void* importOfTlsAlloc asm("__imp__TlsAlloc@0") = reinterpret_cast<void*>(&SeenTlsAlloc);
void* importOfCloseHandle asm("__imp__CloseHandle@4") = reinterpret_cast<void*>(&CloseSeenHandle);
void* importOfTlsFree asm("__imp__TlsFree@4") = reinterpret_cast<void*>(&SeenTlsFree);

// The run-time's own entry point, which calls DllMain and runs the static destructors at unload.
BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, void* reserved);

// The DLL's entry point. At FreeLibrary (not at the process's end, which takes everything) what
// the run-time left is given back after its own closing down, which still takes its locks.
BOOL WINAPI VeltDllStartup(HANDLE module, DWORD reason, void* reserved) {
  const BOOL done = DllMainCRTStartup(module, reason, reserved);
  if (reason == DLL_PROCESS_DETACH && !reserved) GiveBackRuntimeState();
  return done;
}

}  // extern "C"
