// Conversions between the UI's UTF-16 text, the byte strings the host keeps (code page 1251)
// and UTF-8 exception messages.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The code page of the host's stored strings: its users run a Russian Windows.
constexpr unsigned kHostCodePage = 1251;

std::wstring Widen(std::string_view bytes, unsigned codePage);
std::string Narrow(std::wstring_view text, unsigned codePage);

inline std::wstring FromUtf8(std::string_view s) { return Widen(s, 65001); }
inline std::string ToUtf8(std::wstring_view s) { return Narrow(s, 65001); }

}  // namespace ui
