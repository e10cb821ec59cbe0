// What a message file's header says, read without its samples: the chunks before the data chunk
// give the format record, the data chunk's size and a fact count. The list's row hint is made of
// it, so that a user sees how long a message is before playing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/byte_source.h"
#include "audio/wav_format.h"

namespace manager {

struct MessageHeader {
  audio::FormatRecord Format;  // the first fmt chunk, its first 50 bytes, the rest zero
  uint64_t DataBytes = 0;  // of the data chunk, as far as the file holds them
  std::optional<uint32_t> FactFrames;
};

// Walks the RIFF chunks up to the data chunk, reading no sample. Null when the file is no WAVE
// file, lacks a fmt or a data chunk, or a chunk claims more than its RIFF chunk holds.
std::optional<MessageHeader> ReadMessageHeader(audio::ByteSource& file);

// The frames a reader decodes from the header's data; null for a format it does not decode.
std::optional<int64_t> FrameCount(const MessageHeader& header);

// The second line of a row's hint: "0:07, 8000 Гц, PCM 8 бит, моно" (duration rounded down to the
// second, h:mm:ss from an hour on); "пустое сообщение" for a file below kEmptyBelow bytes and
// "формат не распознан" for one whose header cannot be read or names another format.
std::wstring DetailsOf(audio::ByteSource& file);

// For a file that is gone, and for one whose header cannot be read.
inline constexpr wchar_t kFileGone[] = L"файл не найден";
inline constexpr wchar_t kFormatUnknown[] = L"формат не распознан";

}  // namespace manager
