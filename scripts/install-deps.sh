#!/usr/bin/env bash
# Installs every Debian package the project needs, when one is missing.
# Used by the README's commands and by CI; the one list of what we depend on.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  # zlib: screenshots are written as PNG a row at a time.
  zlib1g-dev
  # EGL's headers: a window's GL driver is loaded ahead while SDL starts.
  libegl-dev
  # Practice sheets are PDF through cairo; the tests read them back with poppler.
  libcairo2-dev poppler-utils
  # libsox-fmt-base carries sox's Ogg Vorbis writer, the format of every baked sound.
  espeak-ng sox libsox-fmt-base fonts-noto-color-emoji fonts-dejavu-core
  xvfb xauth locales-all
  emscripten nodejs chromium
)
# The browser test's playwright-core comes from npm; a nodejs that carries its
# own npm needs no Debian npm (which would fight it for the same files).
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
