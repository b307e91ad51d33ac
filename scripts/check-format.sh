#!/usr/bin/env bash
# Checks that every C++ source the project tracks is formatted by .clang-format:
# scripts/check-format.sh [--fix]. Lists the files that are not and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format run for all files (a process per file costs more than the
# check itself); it names each file that differs.
if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  mapfile -t bad < <(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
  [ ${#bad[@]} -ne 0 ] || { printf '%s\n' "$out" >&2; exit 1; }
  echo "not formatted (run scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files clean"
