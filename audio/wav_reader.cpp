#include "audio/wav_reader.h"

#include <algorithm>
#include <new>

#include "audio/decoder_for.h"
#include "audio/message_frames.h"

namespace audio {
namespace {

// A coding decoded to 16-bit samples in pieces, so that its coded bytes are never held whole beside
// them; the frames drawn.
int32_t TakeDecoded(ByteSource& file, const DataChunk& data, const SampleDecoder& decoder, SampleBuffer& samples,
                    const PartRunner& threads) {
  MessageFrames frames(file, data, threads);
  const uint64_t count = frames.Frames() * frames.Channels();
  int16_t* out = samples.TakeDecoded(count);
  const size_t read = frames.Read({out, static_cast<size_t>(count)});
  samples.Shorten(read * frames.Channels() * sizeof(int16_t));
  // PCM's count stands; the other codings count what they decoded.
  return data.PcmBytesPerFrame() != 0 ? data.Frames(&decoder) : static_cast<int32_t>(read);
}

// PCM is drawn from the file's bytes; coded bytes without a decoder are kept, not drawn.
int32_t TakeBytes(ByteSource& file, const DataChunk& data, SampleBuffer& samples) {
  const SampleKind kind = data.Format.CodingTag() == kFormatPcm ? SampleKind::FileBytes : SampleKind::NotDrawn;
  DataChunk held = data;
  held.Bytes = static_cast<uint32_t>(file.ReadAt(data.Offset, samples.Take(data.Bytes, kind), data.Bytes));
  samples.Shorten(held.Bytes);
  return held.Frames(nullptr);
}

// One data chunk into the sample buffer. Samples too long to hold leave none, and the sink set up
// for the message all the same, so that nothing of an earlier message stays shown.
void TakeData(ByteSource& file, const std::string& fileName, const DataChunk& data, WavSink& sink,
              const PartRunner& threads) {
  SampleBuffer& samples = sink.Samples();
  samples.Release();  // an earlier data chunk's samples go before this one's bytes come
  const std::unique_ptr<SampleDecoder> decoder = DecoderFor(data.Format);
  int32_t frames = 0;
  try {
    frames = decoder ? TakeDecoded(file, data, *decoder, samples, threads) : TakeBytes(file, data, samples);
  } catch (const std::bad_alloc&) {
    samples.MarkTooLong();
    sink.DataChunkRead(data.Format.Format(), data.Frames(decoder.get()));
    throw MessageTooLong(fileName);
  }
  sink.DataChunkRead(data.Format.Format(), frames);
}

}  // namespace

void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink) {
  sink.Samples().Release();
  if (fileName.empty() || !files.Exists(fileName)) throw WavError("File " + fileName + " not found.");
  const std::unique_ptr<ByteSource> source = files.Open(fileName);
  if (!source) throw WavError(fileName + ": mmioOpen failed");
  WalkChunks(*source, fileName, [&](const DataChunk& data) {
    TakeData(*source, fileName, data, sink, files.Threads());
  });
}

}  // namespace audio
