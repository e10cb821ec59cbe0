/*
 * Redirects one function that a loaded 32-bit module imports by name, and puts the old address
 * back on destruction. The constructor walks the import descriptors, matching the DLL's name
 * without regard to case and the function's name exactly, and keeps the slot with its old value.
 * When nothing matches, the slot stays null and the destructor writes nothing.
 */
#include "tests/win/iat_patch.h"

#include <cstring>

namespace test {

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function,
                         const void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return;
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (_stricmp(reinterpret_cast<char*>(base + d->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk);
    // The two tables run in step: the first still holds the names, the second the addresses the
    // loader filled in, so both pointers must advance together.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      slot_ = reinterpret_cast<void**>(&slots->u1.Function);
      original_ = *slot_;
      Write(replacement);
      return;
    }
  }
}

ImportPatch::~ImportPatch() {
  if (slot_) Write(original_);
}

void ImportPatch::Write(const void* value) {
  DWORD old = 0;
  // The table may lie in a read-only page, so the page is made writable for this one store and
  // then gets its former protection back.
  VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
  *slot_ = const_cast<void*>(value);
  VirtualProtect(slot_, sizeof(void*), old, &old);
}

}  // namespace test
