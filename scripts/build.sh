#!/usr/bin/env bash
# Configures and builds into a build folder: scripts/build.sh [--sanitize] [--no-bench]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIDS_BENCH=ON)
for a in "$@"; do
  case "$a" in
    --sanitize) dir=build-asan; args+=(-DKIDS_SANITIZE=ON -DKIDS_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
    --no-bench) args+=(-DKIDS_BENCH=OFF) ;;
    *) echo "unknown option: $a" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
echo "$dir"
