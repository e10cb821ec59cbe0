// The messages of platform_coded.rc: the spoken sentence in codings that only the platform's codecs
// decode, and ffmpeg's decoding of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct PlatformCoded {
  const char* name;
  const wchar_t* resource;  // the file; its decoding is the resource of the name with "_PCM"
  uint32_t rate;
  std::wstring hint;        // what the row's hint says of it under Wine 8
};

// MPEG layer-3 at 8 and 22.05 kHz and MPEG layer 2 at 22.05 kHz, all mono.
std::vector<PlatformCoded> PlatformCodedMessages();

// A resource of the test program, whole; empty when it has none of the name.
std::vector<uint8_t> ResourceBytes(const std::wstring& name);
std::vector<int16_t> ResourceSamples(const std::wstring& name);

}  // namespace test
