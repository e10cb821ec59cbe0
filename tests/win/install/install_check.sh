#!/usr/bin/env bash
# The zip as a user gets it: made by scripts/dist.sh, unpacked, its SHA-256 checked, the DLL put
# next to the stand-in host in a folder of its own, and the host run on it through each export.
# Usage: install_check.sh WIN32_BIN_FOLDER WINEPREFIX SCRATCH_FOLDER
set -euo pipefail
bin=$1 prefix=$2 scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(cd "$here/../../../scripts" && pwd)

rm -rf "$scratch" && mkdir -p "$scratch/zip" "$scratch/mailbox"
zip=$("$scripts/dist.sh" "$bin" "$scratch/zip")
echo "install_check: $zip"
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$listing" = "INSTALL.txt SHA256.txt Velt_ans.dll " ] || { echo "unexpected contents: $listing" >&2; exit 1; }

# The host's folder, with a space in its name as under Program Files.
folder="$scratch/host program"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
(cd "$folder" && sha256sum -c SHA256.txt)
cp "$bin/velt_host.exe" "$folder/"

export WINEPREFIX=$prefix
"$scripts/wine-prefix" "$prefix"  # winepath below needs it
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$scratch"
"$scripts/wine-run" "$prefix" "$bin/velt_install_check.exe" \
  "$(winepath -w "$folder/velt_host.exe")" "$(winepath -w "$scratch/mailbox")"
