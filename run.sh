#!/usr/bin/env bash
# Builds the optimised executable and starts the application (`telvora app`; arguments are
# passed on, e.g. `./run.sh app --no-window`). Off Windows the simulator next to it answers.
# Installs and builds only what the application needs; with nothing changed it starts at once.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-dependencies.sh
ensureDependencies app
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target telvora telvora-sim
exec build/release/bin/telvora "$@"
