#!/usr/bin/env bash
# Builds every fuzz target once (clang, libFuzzer, one instrumented library
# shared by all) and runs each for a bounded time from its seed corpus and
# dictionary: scripts/fuzz.sh [SECONDS-PER-TARGET] [TARGET...] (a target named
# more than once runs in as many processes)
#   FUZZ_JOBS  targets run side by side (default 2)
#   FUZZ_RUNS  stop a target after this many runs, if sooner than the time
#   FUZZ_MAX_LEN  largest input tried (default: the largest seed); long runs
#              of the scene target go several times faster with 4096
# Each target runs under a memory limit, so a decompression bomb is a finding.
# Any crash, sanitizer report or limit hit fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene template animator clip image wav ogg font replay options build_list stored_color
           strings)
fi
jobs="${FUZZ_JOBS:-2}"
runs="${FUZZ_RUNS:--1}"
max_len="${FUZZ_MAX_LEN:-}"
rss_mb=1536

# File by file, not in unity batches: the one build in CI that compiles the
# engine's and the scripts' sources each on its own, so a file that misses an
# include it needs still fails somewhere.
cmake -S . -B build-fuzz -DKIDS_FUZZ=ON -DKIDS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIDS_UNITY=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# FUZZ_JOBS is how many targets fuzz at once; the build uses every core.
cmake --build build-fuzz -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_targets

# Seed folders besides the target's own: the app's real files of that kind.
seeds_of() {
  case "$1" in
    scene) echo assets/scenes assets/prefabs ;;
    template) echo assets/prefabs tests/scene/data/prefabs tools/fuzz/corpus/scene ;;
    animator) echo assets/anim ;;
    *) ;;
  esac
}
dict_of() {
  case "$1" in
    template) echo tools/fuzz/scene.dict ;;
    clip) echo tools/fuzz/animator.dict ;;
    *) echo "tools/fuzz/$1.dict" ;;
  esac
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Inputs that failed are kept here for the report and for reproducing.
findings="$PWD/build-fuzz/findings"
mkdir -p "$findings"
run_one() {
  # A target named twice runs as two processes, each in its own folder.
  local name="$1" dir
  dir=$(mktemp -d "$work/$1.XXXX")
  mkdir -p "$dir/corpus"
  # Runs add inputs to a scratch copy; the committed seeds stay as they are.
  cp -r tools/fuzz/corpus/"$name"/. "$dir/corpus"/
  local dict
  dict=$(dict_of "$name")
  local args=(-max_total_time="$seconds" -runs="$runs" -rss_limit_mb="$rss_mb"
              -print_final_stats=1 -artifact_prefix="$findings/$name-")
  [ -f "$dict" ] && args+=(-dict="$dict")
  [ -n "$max_len" ] && args+=(-max_len="$max_len")
  # shellcheck disable=SC2046
  if ./build-fuzz/tools/fuzz/"$name"_fuzz "${args[@]}" "$dir/corpus" $(seeds_of "$name") \
      >"$dir/log" 2>&1; then
    local count
    count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    echo "fuzz $name: ${count:-?} runs, no finding"
  else
    echo "fuzz $name: FINDING (log follows)"
    tail -n 60 "$dir/log"
    ls "$findings/$name"-* 2>/dev/null || true
    return 1
  fi
}
export -f run_one seeds_of dict_of
export work findings seconds runs rss_mb max_len

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, no finding"
