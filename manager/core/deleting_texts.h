// What the manager says around a delete that cannot go to the Recycle Bin or leaves files behind,
// in Russian, with the number's own form of "сообщение".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace manager {

// "1 сообщение", "3 сообщения", "5 сообщений", "21 сообщение", "11 сообщений"...
std::wstring CountedMessages(int count);

// The question before `count` messages are deleted for good, with no bin to hold them.
std::wstring ForGoodQuestion(int count);

// The box after a delete that left these files (file name, why) where they were: the first
// kKeptShown by name, one a line, and how many more.
inline constexpr int kKeptShown = 10;
std::wstring KeptReport(const std::vector<std::pair<std::wstring, std::wstring>>& kept);

}  // namespace manager
