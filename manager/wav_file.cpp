#include "manager/wav_file.h"

#include <algorithm>
#include <stdexcept>

#include "audio/message_frames.h"
#include "manager/file_errors.h"
#include "ui/text.h"

namespace manager {

std::unique_ptr<FileSource> FileSource::Open(const std::wstring& path) {
  // Shared for deleting too: another program may rename the message while it plays, and the sound
  // goes on from the open file.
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
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD read = 0;
  const auto count = static_cast<DWORD>(std::min<size_t>(bytes, MAXDWORD));
  if (!ReadFile(file_, dst, count, &read, &at)) return 0;  // at or past the end, or an I/O error
  return read;
}

bool DiskWavFiles::Exists(const std::string& fileName) const {
  const DWORD attributes = GetFileAttributesW(ui::FromUtf8(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<audio::ByteSource> DiskWavFiles::Open(const std::string& fileName) const {
  return FileSource::Open(ui::FromUtf8(fileName));
}

std::unique_ptr<audio::FrameSource> OpenMessageFrames(const std::wstring& path) {
  std::unique_ptr<FileSource> file = FileSource::Open(path);
  if (!file) throw std::runtime_error(ui::ToUtf8(FailureReason(GetLastError())));
  return std::make_unique<audio::MessageFrames>(std::move(file), ui::ToUtf8(path));
}

}  // namespace manager
