#include "tests/win/audio_server.h"

#include <windows.h>

#include <vector>

#include "tests/win/plugin.h"
#include "tests/win/unix_process.h"

namespace test {

namespace {

// The script starts a server in well under a second; a loaded machine takes longer.
constexpr DWORD kPatienceMs = 15000;

std::wstring Variable(const wchar_t* name) {
  std::vector<wchar_t> value(4096);
  const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  return n > 0 && n < value.size() ? std::wstring(value.data(), n) : std::wstring();
}

std::wstring StateText(const std::wstring& path) {
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  char text[16] = {};
  DWORD read = 0;
  ReadFile(h, text, sizeof text - 1, &read, nullptr);
  CloseHandle(h);
  std::wstring state(text, text + read);
  while (!state.empty() && (state.back() == L'\n' || state.back() == L'\r')) state.pop_back();
  return state;
}

}  // namespace

// VELT_AUDIO_SERVER is "SCRIPT" "FOLDER": the script's Windows path and the server's Unix folder,
// where the script writes server.state.
AudioServer::AudioServer() : command_(Variable(L"VELT_AUDIO_SERVER")) {
  const size_t folder = command_.rfind(L" \"/");
  if (folder == std::wstring::npos || command_.back() != L'"') {
    problem_ = "VELT_AUDIO_SERVER names no audio server: run the tests through scripts/wine-shard";
    return;
  }
  state_ = L"Z:" + command_.substr(folder + 2, command_.size() - folder - 3) + L"/server.state";
  for (wchar_t& c : state_)
    if (c == L'/') c = L'\\';
}

AudioServer::~AudioServer() {
  if (stopped_) Start();
}

bool AudioServer::Stop() {
  stopped_ = true;
  return Run(L"stop", L"stopped");
}

bool AudioServer::Start() {
  if (!Run(L"start", L"started")) return false;
  stopped_ = false;
  return true;
}

// Wine starts the Unix script but cannot wait for it: the state file tells when it is done.
bool AudioServer::Run(const wchar_t* command, const wchar_t* done) {
  if (!problem_.empty()) return false;
  DeleteFileW(state_.c_str());
  std::wstring line = command_ + L" " + command;
  // Its output goes nowhere: the script's programs outlive it and would hold the test's output.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(nothing);
  if (!started) return false;
  test::LetGoOf(process);
  return WaitFor([&] { return StateText(state_) == done; }, kPatienceMs);
}

}  // namespace test
