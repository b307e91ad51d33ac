#!/usr/bin/env bash
# Builds the scene-loader fuzz target with clang's libFuzzer and runs it for a
# bounded time: scripts/fuzz.sh [SECONDS]. Any crash or sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-60}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -DKIDS_FUZZ=ON -DKIDS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target scene_fuzz
corpus=$(mktemp -d)
cp tools/fuzz/corpus/* "$corpus"/
./build-fuzz/tools/fuzz/scene_fuzz -max_total_time="$seconds" -dict=tools/fuzz/scene.dict \
  -print_final_stats=1 "$corpus"
rm -rf "$corpus"
echo "fuzz: ${seconds} s without a finding"
