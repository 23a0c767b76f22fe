#!/usr/bin/env bash
# Builds the page into ui/dist: the WebAssembly engine the page loads first, then the Vite build.
# The native build runs this as a build step and embeds ui/dist. Vite runs only when the page's
# inputs differ from those of the last build (several build folders share ui/dist).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs" --target telvora_engine_web

inputsHash() {
  {
    find ui/src ui/public build/wasm/bin/telvora-engine-web.mjs build/wasm/bin/telvora-engine-web.wasm \
      ui/index.html ui/vite.config.ts ui/tsconfig.json ui/package-lock.json -type f -print0 |
      sort -z | xargs -0 sha256sum
  } | sha256sum | cut -d' ' -f1
}
stamp=build/wasm/page-inputs.sha256
hash=$(inputsHash)
if [ -f ui/dist/index.html ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ]; then
  exit 0
fi
(cd ui && npx vite build --logLevel warn)
echo "$hash" >"$stamp"
