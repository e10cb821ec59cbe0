// The test's own audio server (scripts/audio-server, named by VELT_AUDIO_SERVER), stopped and
// started again from inside a test, so that the sound device goes while something plays and comes
// back. The server is started again when the object goes, for the tests that follow.
#pragma once

#include <string>

namespace test {

class AudioServer {
 public:
  AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;
  ~AudioServer();

  // Empty when the server can be stopped and started, otherwise why not.
  const std::string& Problem() const { return problem_; }

  // Each returns once the server has gone, or answers again; false when it did not in time.
  bool Stop();
  bool Start();

 private:
  // Runs the script with `command` and waits until it says `done`.
  bool Run(const wchar_t* command, const wchar_t* done);

  std::string problem_;
  std::wstring command_;  // the script and its folder, quoted
  std::wstring state_;    // the file where the script says it is done
  bool stopped_ = false;
};

}  // namespace test
