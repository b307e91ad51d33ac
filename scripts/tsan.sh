#!/usr/bin/env bash
# Builds just the tests whose callbacks cross threads with ThreadSanitizer, in
# their own folder, and runs them; any report fails. The rest of the tree runs
# on one thread, so it is not built a further time here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-tsan -DKIDS_TSAN=ON -DKIDS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j"$jobs" --target ads_delivery_tests window_open_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
./build-tsan/tests/ads_delivery/ads_delivery_tests
./build-tsan/tests/window_open/window_open_tests
