#include "ui/media_player.h"

#include <utility>

#include "ui/full_path.h"
#include "ui/text.h"

namespace ui {

namespace {

[[noreturn]] void Raise(MCIERROR error) {
  wchar_t text[MAXERRORLENGTH] = {};
  if (!mciGetErrorStringW(error, text, MAXERRORLENGTH)) {
    throw EMCIDeviceError("MCI error " + std::to_string(error));
  }
  throw EMCIDeviceError(ToUtf8(text));
}

void Send(MCIDEVICEID device, UINT command, DWORD_PTR flags, void* params) {
  const MCIERROR error = mciSendCommandW(device, command, flags, reinterpret_cast<DWORD_PTR>(params));
  if (error) Raise(error);
}

bool SpellableInAnsi(const std::wstring& text) {
  BOOL lossy = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
  return !lossy;
}

// The wave device opens its file through the ANSI code page, and a relative name through the
// current directory in that code page too. When the code page cannot spell the name or the folder
// it lies in (Cyrillic under code page 1252), the device gets the short form of the full path,
// which it can spell.
std::wstring ElementName(const std::wstring& name) {
  const std::wstring full = FullPathName(name);
  if (SpellableInAnsi(full)) return name;
  std::wstring shortName(MAX_PATH, L'\0');
  const DWORD m = GetShortPathNameW(full.c_str(), shortName.data(), MAX_PATH);
  if (m == 0 || m >= MAX_PATH) return name;  // the device reports the missing file
  shortName.resize(m);
  return shortName;
}

}  // namespace

MediaPlayer::~MediaPlayer() {
  if (device_) mciSendCommandW(device_, MCI_CLOSE, 0, 0);
}

void MediaPlayer::Open() {
  Close();
  device_ = OpenDevice();
  openedName_ = fileName_;
}

MCIDEVICEID MediaPlayer::OpenDevice() const {
  const std::wstring element = ElementName(fileName_);
  MCI_OPEN_PARMSW open{};
  open.lpstrDeviceType = L"waveaudio";
  open.lpstrElementName = element.c_str();
  Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &open);
  return open.wDeviceID;
}

void MediaPlayer::Play() {
  const MCIDEVICEID device = Device();
  if (Position() == Length()) {
    MCI_SEEK_PARMS seek{};
    Send(device, MCI_SEEK, MCI_SEEK_TO_START, &seek);
  }
  MCI_PLAY_PARMS play{};
  Send(device, MCI_PLAY, 0, &play);
}

void MediaPlayer::PlayFrom(DWORD ms) {
  MCI_PLAY_PARMS play{};
  play.dwFrom = ms;
  Send(Device(), MCI_PLAY, MCI_FROM, &play);
}

void MediaPlayer::Seek(DWORD ms) {
  MCI_SEEK_PARMS seek{};
  seek.dwTo = ms;
  Send(Device(), MCI_SEEK, MCI_TO | MCI_WAIT, &seek);
}

bool MediaPlayer::Playing() const { return Status(MCI_STATUS_MODE) == MCI_MODE_PLAY; }

void MediaPlayer::Stop() {
  MCI_GENERIC_PARMS stop{};
  Send(Device(), MCI_STOP, 0, &stop);
}

void MediaPlayer::Close() {
  if (!device_) return;
  MCI_GENERIC_PARMS close{};
  const MCIDEVICEID device = std::exchange(device_, 0);
  openedName_.clear();
  Send(device, MCI_CLOSE, 0, &close);
}

DWORD MediaPlayer::Position() const { return Status(MCI_STATUS_POSITION); }

DWORD MediaPlayer::Length() const { return Status(MCI_STATUS_LENGTH); }

DWORD MediaPlayer::Status(DWORD item) const {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  Send(Device(), MCI_STATUS, MCI_STATUS_ITEM, &status);
  return static_cast<DWORD>(status.dwReturn);
}

MCIDEVICEID MediaPlayer::Device() const {
  if (!device_) throw EMCIDeviceError("No MCI device open");
  return device_;
}

}  // namespace ui
