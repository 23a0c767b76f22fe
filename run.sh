#!/usr/bin/env bash
# Builds the optimised executable and starts the application (`telvora app`; arguments are
# passed on, e.g. `./run.sh app --no-window`). Off Windows the simulator next to it answers.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-dependencies.sh
ensureDependencies
tools/build-page.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
exec build/release/bin/telvora "$@"
