#!/usr/bin/env bash
# For development: rebuilds the page (without the type check, so one view being edited does not
# stop another's run), embeds it in the dev build of telvora, and runs the named end-to-end test
# files (all when none is named). Runs under a lock: several people (or agents) can call it.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 9>/tmp/telvora-dev-e2e.lock
flock 9
(cd ui && npx vite build --logLevel error)
cmake --build build/dev --target telvora telvora-sim -j2 >/dev/null
cd ui
if [ "$#" -eq 0 ]; then set -- e2e/; fi
TELVORA_BIN=../build/dev/bin/telvora TELVORA_SIM_BIN=../build/dev/bin/telvora-sim \
  node --test --test-concurrency=1 "$@"
