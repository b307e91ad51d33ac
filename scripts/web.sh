#!/usr/bin/env bash
# Builds the app for the browser into build-web/ and serves it on localhost:
# scripts/web.sh [--build-only] [PORT]. The page needs the baked assets of a
# native build, so build/ is made first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

serve=1
port=8080
for a in "$@"; do
  case "$a" in
    --build-only) serve=0 ;;
    *[!0-9]*) echo "unknown option: $a" >&2; exit 2 ;;
    *) port="$a" ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
# Only what the page ships: the baked sprites, voices, shapes, scenes and
# fonts, and the packer that splits them into the first download and packages.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target bake_assets gen_shapes gen_lessons baked_fonts packer >/dev/null
# The toolchain's optimiser runs on node and finds its modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKIDS_HOST_BUILD="$PWD/build" >/dev/null
cmake --build build-web -j"$jobs" --target kidsapp
echo "build-web/app"
if [ "$serve" = 1 ]; then
  exec node platform/web/serve.mjs build-web/app "$port"
fi
