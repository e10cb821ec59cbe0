// Puts a stand-in in place of one imported function of a loaded module (its import address table)
// for the life of the object, so a test can record or refuse calls the shipped code makes.
#pragma once

#include <windows.h>

namespace test {

class ImportPatch {
 public:
  ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement);
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  ~ImportPatch();

  bool Applied() const { return slot_ != nullptr; }
  // The function the module imported, to forward calls to.
  template <typename F>
  F Original() const { return reinterpret_cast<F>(original_); }

 private:
  void Write(const void* value);

  void** slot_ = nullptr;
  void* original_ = nullptr;
};

}  // namespace test
