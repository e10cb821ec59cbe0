#include "audio/wav_reader.h"

#include <algorithm>
#include <new>

#include "audio/decoder_for.h"
#include "audio/message_frames.h"

namespace audio {
namespace {

// A coding decoded to 16-bit samples in pieces, so that its coded bytes are never held whole beside
// them; the frames read.
size_t TakeFrames(MessageFrames& frames, SampleBuffer& samples) {
  const uint64_t count = frames.Frames() * frames.Channels();
  int16_t* out = samples.TakeDecoded(count);
  const size_t read = frames.Read({out, static_cast<size_t>(count)});
  samples.Shorten(read * frames.Channels() * sizeof(int16_t));
  return read;
}

// The frames drawn: PCM's count stands; the other codings count what they decoded.
int32_t TakeDecoded(ByteSource& file, const DataChunk& data, const SampleDecoder& decoder, SampleBuffer& samples,
                    const PartRunner& threads) {
  MessageFrames frames(file, data, threads);
  const size_t read = TakeFrames(frames, samples);
  return data.PcmBytesPerFrame() != 0 ? data.Frames(&decoder) : static_cast<int32_t>(read);
}

// PCM is drawn from the file's bytes; coded bytes without a decoder are kept, not drawn, and count
// the frames their header tells.
int32_t TakeBytes(ByteSource& file, const DataChunk& data, SampleBuffer& samples) {
  const SampleKind kind = data.Format.CodingTag() == kFormatPcm ? SampleKind::FileBytes : SampleKind::NotDrawn;
  DataChunk held = data;
  held.Bytes = static_cast<uint32_t>(file.ReadAt(data.Offset, samples.Take(data.Bytes, kind), data.Bytes));
  samples.Shorten(held.Bytes);
  return kind == SampleKind::FileBytes ? held.Frames(nullptr) : data.ToldFrames();
}

// A coding none of ours reads, decoded elsewhere. One that nothing decodes is set up as a message
// that shows no sample, as coded bytes without a decoder are, so that no earlier message's picture
// stays; then it fails.
void TakeElsewhere(ByteSource& file, const std::string& fileName, const DataChunk& data, WavSink& sink,
                   const WavFiles& files) {
  SampleBuffer& samples = sink.Samples();
  MessageFrames frames(file, data, files.Threads(), files.Others());
  if (frames.Channels() == 0) {
    samples.MarkNotDrawn();
    sink.DataChunkRead(data.Format.Format(), data.ToldFrames());
    throw UnknownFormat(fileName);
  }
  const auto counted = static_cast<int32_t>(std::min<uint64_t>(frames.Frames(), INT32_MAX));
  size_t read = 0;
  try {
    read = TakeFrames(frames, samples);
  } catch (const std::bad_alloc&) {
    samples.MarkTooLong();
    sink.DataChunkRead(data.Format.Format(), counted);
    throw MessageTooLong(fileName);
  }
  sink.DataChunkRead(data.Format.Format(), static_cast<int32_t>(read));
}

// One data chunk into the sample buffer. Samples too long to hold leave none, and the sink set up
// for the message all the same, so that nothing of an earlier message stays shown.
void TakeData(ByteSource& file, const std::string& fileName, const DataChunk& data, WavSink& sink,
              const WavFiles& files) {
  SampleBuffer& samples = sink.Samples();
  samples.Release();  // an earlier data chunk's samples go before this one's bytes come
  if (!OursRead(data.Format.CodingTag())) return TakeElsewhere(file, fileName, data, sink, files);
  const PartRunner& threads = files.Threads();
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
    TakeData(*source, fileName, data, sink, files);
  });
}

}  // namespace audio
