#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every suite. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-dependencies.sh
ensureDependencies

jobs=$(nproc 2>/dev/null || echo 2)

# The team store's suites (native, end to end, Windows under Wine) share one private server.
source tools/postgres/private-server.sh
startPrivatePostgres
trap stopPrivatePostgres EXIT

echo "== page (WebAssembly engine, then the Vite build the host embeds)"
tools/build-page.sh
cmake --build --preset wasm -j "$jobs"

echo "== page checks (types, lint, format, unit tests)"
(cd ui && npx tsc -p . --noEmit && npx eslint . && npx prettier --check . >/dev/null && npx vitest run)

echo "== native (Debug, AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== concurrency suites (ThreadSanitizer)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs" --no-tests=ignore

echo "== PowerShell scripts run for real (PowerShell 7 on stand-in machines, compared with the simulator)"
if command -v dotnet >/dev/null 2>&1 && dotnet tool restore >/dev/null; then
  started=$SECONDS
  TELVORA_BIN=build/dev/bin/telvora TELVORA_SIM_BIN=build/dev/bin/telvora-sim \
    node --test --test-concurrency=1 tools/powershell/tests/*.test.mjs
  echo "script suites: $((SECONDS - started)) s"
else
  echo "PowerShell 7 needs the .NET SDK (dotnet), which is not installed here: the script suites are skipped."
fi

echo "== end to end (Chromium driven against a real telvora and the simulator)"
(cd ui && TELVORA_BIN=../build/dev/bin/telvora TELVORA_SIM_BIN=../build/dev/bin/telvora-sim \
  node --test --test-concurrency=1 e2e/)

echo "== WebAssembly engine (built with the page)"
for suite in $(find . -path ./node_modules -prune -o -path '*/node_modules' -prune -o -name '*.test.mjs' -path '*/wasm/*' -print | sort); do
  node --test "$suite"
done

echo "== fuzzing (bounded)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
for fuzzer in build/fuzz/bin/*-fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" -fuzzer)
  corpus=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  "$fuzzer" -max_total_time="${TELVORA_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
done

echo "== Windows (MinGW-w64 cross build; its suites, installer and zip under Wine)"
tools/windows/build.sh
tools/windows/test.sh

echo "== all suites passed"
