// The DLL's tables as the host's loader sees them: module name, the two exports by name and
// ordinal, imports from system DLLs only and only what Windows XP SP3 has, and the version resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "entry/version.h"

namespace {

// What Windows XP SP3 offers, as the build lists it (cmake/xp_api_names.cmake).
#include "xp_api_names.inc"

// The DLL mapped as an image without running it, with its headers at hand.
class MappedDll {
 public:
  MappedDll() : module_(LoadLibraryExW(L"Velt_ans.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
  ~MappedDll() { if (module_) FreeLibrary(module_); }
  bool Loaded() const { return module_ != nullptr; }
  // Where it was loaded from: the manager's tests move the current directory to their mailboxes.
  std::wstring Path() const {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module_, path, MAX_PATH);
    return path;
  }

  template <typename T>
  const T* At(DWORD rva) const {
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module_) + rva);
  }
  const IMAGE_DATA_DIRECTORY& Directory(int index) const {
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    return At<IMAGE_NT_HEADERS32>(dos->e_lfanew)->OptionalHeader.DataDirectory[index];
  }

 private:
  HMODULE module_;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(PeTables, ExportsExactlyTheTwoEntryPointsByNameAndOrdinal) {
  MappedDll dll;
  ASSERT_TRUE(dll.Loaded());
  const auto& dir = dll.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  const auto* exports = dll.At<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
  EXPECT_STREQ(dll.At<char>(exports->Name), "Velt_ans.dll");
  EXPECT_EQ(exports->NumberOfFunctions, 2u);
  ASSERT_EQ(exports->NumberOfNames, 2u);

  std::map<std::string, DWORD> ordinals;
  const auto* names = dll.At<DWORD>(exports->AddressOfNames);
  const auto* nameOrdinals = dll.At<WORD>(exports->AddressOfNameOrdinals);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    ordinals[dll.At<char>(names[i])] = exports->Base + nameOrdinals[i];
  EXPECT_EQ(ordinals, (std::map<std::string, DWORD>{{"set_ansver", 1}, {"vivadid", 2}}));
}

TEST(PeTables, ImportsOnlyWindowsSystemDlls) {
  const std::set<std::string> system = {"kernel32.dll", "user32.dll",   "gdi32.dll",  "advapi32.dll",
                                        "winmm.dll",    "comctl32.dll", "comdlg32.dll", "shell32.dll",
                                        "ole32.dll",    "oleaut32.dll", "oleacc.dll",   "msvcrt.dll",
                                        "version.dll",  "msacm32.dll"};
  MappedDll dll;
  ASSERT_TRUE(dll.Loaded());
  const auto& dir = dll.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  int count = 0;
  for (const auto* d = dll.At<IMAGE_IMPORT_DESCRIPTOR>(dir.VirtualAddress); d->Name != 0; ++d, ++count) {
    const std::string name = Lower(dll.At<char>(d->Name));
    EXPECT_TRUE(system.count(name)) << "imports " << name;
    EXPECT_EQ(name.find("libstdc++"), std::string::npos);
  }
  EXPECT_GT(count, 0);
}

// The host's users run Windows XP SP3 and later; XP's loader refuses a DLL that imports one name
// its system DLLs lack. Each import is named (none by ordinal) and is an XP SP3 one: a Windows
// function the XP SP3 headers declare, or an msvcrt name of the run-time XP's msvcrt.dll is built of.
TEST(PeTables, ImportsOnlyWhatWindowsXpSp3Has) {
  const std::set<std::string> windows(std::begin(kXpWindowsFunctions), std::end(kXpWindowsFunctions));
  const std::set<std::string> msvcrt(std::begin(kXpMsvcrtNames), std::end(kXpMsvcrtNames));
  MappedDll dll;
  ASSERT_TRUE(dll.Loaded());
  const auto* dos = dll.At<IMAGE_DOS_HEADER>(0);
  const auto& header = dll.At<IMAGE_NT_HEADERS32>(dos->e_lfanew)->OptionalHeader;
  EXPECT_LE(MAKELONG(header.MinorSubsystemVersion, header.MajorSubsystemVersion), MAKELONG(1, 5));
  EXPECT_LE(MAKELONG(header.MinorOperatingSystemVersion, header.MajorOperatingSystemVersion),
            MAKELONG(1, 5));

  const auto& dir = dll.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  int count = 0;
  for (const auto* d = dll.At<IMAGE_IMPORT_DESCRIPTOR>(dir.VirtualAddress); d->Name != 0; ++d) {
    const std::string module = Lower(dll.At<char>(d->Name));
    const std::set<std::string>& offered = module == "msvcrt.dll" ? msvcrt : windows;
    // The names table; the address table holds the same before binding, which this mapping skips.
    const DWORD names = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
    for (const auto* thunk = dll.At<IMAGE_THUNK_DATA32>(names); thunk->u1.AddressOfData != 0;
         ++thunk, ++count) {
      if (IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal)) {
        ADD_FAILURE() << "imports ordinal " << IMAGE_ORDINAL32(thunk->u1.Ordinal) << " of " << module;
        continue;
      }
      const auto* byName = dll.At<IMAGE_IMPORT_BY_NAME>(thunk->u1.AddressOfData);
      const char* name = reinterpret_cast<const char*>(byName->Name);
      EXPECT_TRUE(offered.count(name)) << module << " has no " << name << " on Windows XP SP3";
    }
  }
  EXPECT_GT(count, 0);
}

TEST(PeTables, CarriesTheVersionOfTheVersionHeader) {
  MappedDll dll;
  ASSERT_TRUE(dll.Loaded());
  const std::wstring path = dll.Path();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string data(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &len));
  EXPECT_EQ(info->dwFileVersionMS, DWORD(MAKELONG(VELT_VERSION_MINOR, VELT_VERSION_MAJOR)));
  EXPECT_EQ(info->dwFileVersionLS, DWORD(MAKELONG(VELT_VERSION_BUILD, VELT_VERSION_PATCH)));
  EXPECT_EQ(info->dwFileType, DWORD(VFT_DLL));
}

}  // namespace
