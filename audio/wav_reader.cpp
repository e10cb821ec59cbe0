#include "audio/wav_reader.h"

#include <algorithm>

#include "audio/decoder_for.h"
#include "audio/message_frames.h"

namespace audio {
namespace {

// One data chunk into the sample buffer: PCM as the file holds it, a coding decoded to 16-bit
// samples in pieces, so that its coded bytes are never held whole beside them.
void TakeData(ByteSource& file, const DataChunk& data, WavSink& sink, const PartRunner& threads) {
  SampleBuffer& samples = sink.Samples();
  samples.Release();  // an earlier data chunk's samples go before this one's bytes come
  if (const std::unique_ptr<SampleDecoder> decoder = DecoderFor(data.Format)) {
    MessageFrames frames(file, data, threads);
    const uint64_t count = frames.Frames() * frames.Channels();
    int16_t* out = samples.TakeDecoded(count);
    const size_t read = frames.Read({out, static_cast<size_t>(count)});
    samples.Shorten(read * frames.Channels() * sizeof(int16_t));
    // PCM's count stands; the other codings count what they decoded.
    const int32_t drawn = data.PcmBytesPerFrame() != 0 ? data.Frames(decoder.get()) : static_cast<int32_t>(read);
    sink.DataChunkRead(data.Format.Format(), drawn);
    return;
  }
  // PCM is drawn from the file's bytes; coded bytes without a decoder are kept, not drawn.
  const SampleKind kind = data.Format.CodingTag() == kFormatPcm ? SampleKind::FileBytes : SampleKind::NotDrawn;
  DataChunk held = data;
  held.Bytes = static_cast<uint32_t>(file.ReadAt(data.Offset, samples.Take(data.Bytes, kind), data.Bytes));
  samples.Shorten(held.Bytes);
  sink.DataChunkRead(data.Format.Format(), held.Frames(nullptr));
}

}  // namespace

void ReadWav(const std::string& fileName, const WavFiles& files, WavSink& sink) {
  sink.Samples().Release();
  if (fileName.empty() || !files.Exists(fileName)) throw WavError("File " + fileName + " not found.");
  const std::unique_ptr<ByteSource> source = files.Open(fileName);
  if (!source) throw WavError(fileName + ": mmioOpen failed");
  WalkChunks(*source, fileName, [&](const DataChunk& data) { TakeData(*source, data, sink, files.Threads()); });
}

}  // namespace audio
