/*
 * Reads test data out of the running executable's own resources. A table pairs each coded message
 * with its resource name, sample rate and expected hint, and ResourceSamples views the bytes
 * ResourceBytes finds as 16-bit samples.
 */
#include "tests/win/platform_coded.h"

#include <windows.h>

#include <cstring>

namespace test {

std::vector<PlatformCoded> PlatformCodedMessages() {
  return {
      {"MPEG layer-3, 8 kHz", L"MP3_8K", 8000, L"0:03, 8000 Гц, MPeg3, моно"},
      {"MPEG layer-3, 22.05 kHz", L"MP3_22K", 22050, L"0:03, 22050 Гц, MPeg3, моно"},
      {"MPEG layer 2, 22.05 kHz", L"MP2_22K", 22050, L"0:03, 22050 Гц, MPeg, моно"},
  };
}

std::vector<uint8_t> ResourceBytes(const std::wstring& name) {
  const HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return {};
  return {bytes, bytes + SizeofResource(nullptr, found)};
}

std::vector<int16_t> ResourceSamples(const std::wstring& name) {
  const std::vector<uint8_t> bytes = ResourceBytes(name);
  // Whole samples only: 5 bytes give 2 samples, and the odd last byte is dropped.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

}  // namespace test
