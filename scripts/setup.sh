#!/usr/bin/env bash
# Installs what the build, the tests and the run need on Debian 12. Safe to run again:
# it installs only what is missing.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(
  cmake make g++ git
  g++-mingw-w64-i686-win32 mingw-w64-i686-dev
  wine wine32:i386
  xvfb x11-apps x11-utils imagemagick xdotool
  googletest libgtest-dev libbenchmark-dev
  espeak-ng sox
  ffmpeg libgsm1:i386
  clang libclang-rt-14-dev
  pulseaudio pulseaudio-utils
  locales
  zip unzip
)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  missing=("${packages[@]}")
else
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Russian run of the Wine tests needs the Linux locale too: without it Wine cannot map
# Cyrillic file names to the Unix file system.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "setup: generating the ru_RU.UTF-8 locale"
  $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
