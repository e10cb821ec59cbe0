#include "manager/wav_file.h"

#include <algorithm>
#include <stdexcept>

#include "audio/message_frames.h"
#include "manager/file_errors.h"
#include "ui/full_path.h"
#include "ui/text.h"

namespace manager {

std::unique_ptr<FileSource> FileSource::Open(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(file, static_cast<uint64_t>(size.QuadPart)));
}

FileSource::~FileSource() { CloseHandle(file_); }

size_t FileSource::ReadAt(uint64_t position, void* dst, size_t bytes) {
  // The position travels in the OVERLAPPED, split in halves: 0x100000010 gives Offset 0x10 and
  // OffsetHigh 1. No earlier read or seek affects it.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD read = 0;
  // ReadFile takes a 32-bit count, so a larger request comes back short.
  const auto count = static_cast<DWORD>(std::min<size_t>(bytes, MAXDWORD));
  if (!ReadFile(file_, dst, count, &read, &at)) return 0;  // at or past the end, or an I/O error
  return read;
}

std::optional<FileSource::Identity> FileSource::Id() const {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file_, &info)) return std::nullopt;
  return Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

namespace {

// How long the player holds one handle on its file.
constexpr DWORD kHoldMs = 250;
// How long a path that lost its file is tried again before the file counts as gone: the window
// hears of a rename in the mailbox within a few tens of milliseconds, and moves the path on.
constexpr DWORD kRenameWaitMs = 300;
constexpr DWORD kRenameStepMs = 20;

}  // namespace

std::unique_ptr<PlayedFile> PlayedFile::Open(std::shared_ptr<const PlayedPath> path) {
  std::unique_ptr<FileSource> file = FileSource::Open(path->Get());
  if (!file) return nullptr;
  return std::unique_ptr<PlayedFile>(new PlayedFile(std::move(path), std::move(file)));
}

PlayedFile::PlayedFile(std::shared_ptr<const PlayedPath> path, std::unique_ptr<FileSource> file)
    : path_(std::move(path)), file_(std::move(file)), id_(file_->Id()), size_(file_->Size()), openedTick_(GetTickCount()) {}

size_t PlayedFile::ReadAt(uint64_t position, void* dst, size_t bytes) {
  if (file_ && GetTickCount() - openedTick_ >= kHoldMs) Reopen();
  if (!file_) throw audio::SourceLost(ui::ToUtf8(path_->Get()) + ": the file was renamed or deleted");
  return file_->ReadAt(position, dst, bytes);
}

// The old handle goes first, or a waiting delete would wait for the new one.
void PlayedFile::Reopen() {
  file_.reset();
  const DWORD since = GetTickCount();
  while (!(file_ = OpenSame()) && GetTickCount() - since < kRenameWaitMs) Sleep(kRenameStepMs);
  openedTick_ = GetTickCount();
}

std::unique_ptr<FileSource> PlayedFile::OpenSame() const {
  std::unique_ptr<FileSource> file = FileSource::Open(path_->Get());
  return file && file->Id() == id_ ? std::move(file) : nullptr;
}

bool DiskWavFiles::Exists(const std::string& fileName) const {
  const DWORD attributes = GetFileAttributesW(ui::FromUtf8(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<audio::ByteSource> DiskWavFiles::Open(const std::string& fileName) const {
  return FileSource::Open(ui::FromUtf8(fileName));
}

std::unique_ptr<audio::FrameSource> OpenPlayedFrames(std::shared_ptr<const PlayedPath> path) {
  const std::string name = ui::ToUtf8(path->Get());
  std::unique_ptr<PlayedFile> file = PlayedFile::Open(std::move(path));
  if (!file) throw std::runtime_error(ui::ToUtf8(FailureReason(GetLastError())));
  const AcmDecoders codecs;  // asked only while the frames open
  return std::make_unique<audio::MessageFrames>(std::move(file), name, &codecs);
}

std::unique_ptr<audio::FrameSource> OpenMessageFrames(const std::wstring& path) {
  // Opened again by the same file whatever the current directory becomes.
  return OpenPlayedFrames(std::make_shared<const PlayedPath>(ui::FullPathName(path)));
}

}  // namespace manager
