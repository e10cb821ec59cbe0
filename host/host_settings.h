// What the host's own settings code does to the shared key: point it at a mailbox directory.
#pragma once

#include <string>

namespace host {

// Writes `mail` (as the host's ANSI bytes) and, when the key has none, a `port`, without which the
// plug-in reads no string at all.
bool PointSettingsAtMailbox(const std::wstring& directory);

}  // namespace host
