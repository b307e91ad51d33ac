#!/usr/bin/env bash
# Builds the web page and runs the browser test in Debian's chromium through
# playwright-core (from npm; it never downloads a browser). Screenshots of
# each step go to out/web-test/ (or $KIDS_WEB_SHOTS).
# scripts/web-test.sh --bench runs the web benchmark instead (bench/web).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=0
case "${1:-}" in
  --bench) bench=1 ;;
  "") ;;
  *) echo "unknown option: $1" >&2; exit 2 ;;
esac
bash scripts/web.sh --build-only >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build build -j"$jobs" --target web_flow_plan >/dev/null

shots="${KIDS_WEB_SHOTS:-out/web-test}"
mkdir -p "$shots"
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)

# The plan is made for a 844 x 390 viewport at pixel ratio 2.
plan="$shots/plan.json"
./build/tests/web/web_flow_plan 1688 780 "$plan" >/dev/null

log=$(mktemp)
node platform/web/serve.mjs build-web/app 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q '^serving ' "$log" && break
  sleep 0.1
done
url=$(sed -n 's/^serving //p' "$log")
[ -n "$url" ] || { echo "the test server did not start:" >&2; cat "$log" >&2; exit 1; }

if [ "$bench" = 1 ]; then
  node bench/web/web_bench.mjs --url "$url" --plan "$plan"
else
  node tests/web/browser_test.mjs --url "$url" --plan "$plan" --out "$shots"
  echo "web test: screenshots in $shots"
fi
