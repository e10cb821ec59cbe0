#!/usr/bin/env bash
# Packs the plug-in as a user gets it: Velt_ans-<version>-win32.zip with the DLL, the install note
# in Russian and English and the DLL's SHA-256; the version is that of entry/version.h. The same DLL
# gives the same zip: fixed file times (the last commit's) and order, no extra fields.
# Usage: dist.sh WIN32_BIN_FOLDER OUT_FOLDER   (prints the zip's path)
set -euo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")

version=$(sed -n 's/^#define VELT_VERSION_STRING "\(.*\)"$/\1/p' "$src/entry/version.h")
[ -n "$version" ] || { echo "dist: no VELT_VERSION_STRING in entry/version.h" >&2; exit 1; }
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 315532800)}
zip=$out/Velt_ans-$version-win32.zip

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$bin/Velt_ans.dll" "$stage/"
# Windows XP's Notepad reads UTF-8 by its byte-order mark and breaks lines only at CR LF.
{ printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$here/install-note.txt"; } \
  >"$stage/INSTALL.txt"
(cd "$stage" && sha256sum Velt_ans.dll >SHA256.txt)

# Zip keeps local times: UTC makes them the same on every machine.
export TZ=UTC
touch -d "@$stamp" "$stage"/*
rm -f "$zip"
(cd "$stage" && zip -X -q -9 "$zip" Velt_ans.dll INSTALL.txt SHA256.txt)
echo "$zip"
