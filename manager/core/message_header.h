// What a message file's header says, read without its samples: the chunks around the data chunk
// give the format record, the data chunk's size and a fact count, as the reader reads them. The
// list's row hint is made of it, so that a user sees how long a message is before playing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/byte_source.h"
#include "audio/wav_chunks.h"

namespace manager {

// The walk of the reader (audio/wav_chunks.h), up to the end of the RIFF chunk but reading no
// sample: the last data chunk and what the chunks before it said. Null when the reader would refuse
// the file or find no data chunk in it.
std::optional<audio::DataChunk> ReadMessageHeader(audio::ByteSource& file);

// The frames the reader decodes from the chunk when every block decodes; null for a format it does
// not decode.
std::optional<int64_t> FrameCount(const audio::DataChunk& data);

// The second line of a row's hint: "0:07, 8000 Гц, PCM 8 бит, моно" (duration rounded down to the
// second, h:mm:ss from an hour on); "пустое сообщение" for a file below kEmptyBelow bytes and
// "формат не распознан" for one whose header cannot be read or names another format. A coding that
// none of ours reads is named as the other decoder that takes it names it, with the length its header
// tells (the fact count, else the bytes at its byte rate).
std::wstring DetailsOf(audio::ByteSource& file, const audio::OtherDecoders* others = nullptr);

// The same line for a message still being recorded: "идёт запись, 0:07", its length so far (as
// far as the file holds its samples; a header not yet written gives 0:00).
std::wstring RecordingDetailsOf(audio::ByteSource& file);

// For a file that is gone, and for one whose header cannot be read.
inline constexpr wchar_t kFileGone[] = L"файл не найден";
inline constexpr wchar_t kFormatUnknown[] = L"формат не распознан";

}  // namespace manager
