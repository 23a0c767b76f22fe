#!/usr/bin/env bash
# Builds telvora.exe and telvora-sim.exe (and the suites that run under Wine) into
# build/windows/bin. The page must be built first (tools/build-page.sh); the embedders run
# natively, so they are built here first, and libpq is cross-compiled from PostgreSQL's source
# before the CMake build (once per pinned archive: build/windows-libpq).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${TELVORA_JOBS:-$(nproc 2>/dev/null || echo 2)}

tools/windows/fetch-sources.sh build/windows-sources >/dev/null
tools/windows/build-libpq.sh build/windows-sources build/windows-libpq

cmake -S . -B build/windows-tools -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/windows-tools -j "$jobs" --target telvora-embed-scripts telvora-embed-assets

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" "$@"
