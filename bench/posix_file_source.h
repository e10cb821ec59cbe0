// A byte source over a POSIX file, for the native benchmark.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "audio/wav_reader.h"

namespace bench {

class PosixFileSource : public audio::ByteSource {
 public:
  explicit PosixFileSource(int fd) : fd_(fd) {
    struct stat st {};
    fstat(fd_, &st);
    size_ = static_cast<uint64_t>(st.st_size);
  }
  ~PosixFileSource() override { close(fd_); }
  PosixFileSource(const PosixFileSource&) = delete;
  PosixFileSource& operator=(const PosixFileSource&) = delete;

  uint64_t Size() const override { return size_; }
  // pread may stop short of a large request; the reader asks once, so this finishes it.
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    size_t done = 0;
    while (done < bytes) {
      const ssize_t n = pread(fd_, static_cast<char*>(dst) + done, bytes - done, off_t(position + done));
      if (n <= 0) break;
      done += size_t(n);
    }
    return done;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

struct PosixFiles : audio::WavFiles {
  bool Exists(const std::string& name) const override { return access(name.c_str(), R_OK) == 0; }
  std::unique_ptr<audio::ByteSource> Open(const std::string& name) const override {
    const int fd = open(name.c_str(), O_RDONLY);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFileSource>(fd);
  }
};

}  // namespace bench
