#!/usr/bin/env bash
# Builds the page into ui/dist: the WebAssembly engine first (the page imports it), then the
# Vite build. The native build embeds ui/dist.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs"
(cd ui && npm run --silent build)
