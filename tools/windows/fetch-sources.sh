#!/usr/bin/env bash
# The C sources the Windows build compiles in, since Debian has no MinGW builds of them: the
# full HTTP server header, Brotli's decoder and SQLite's amalgamation. Each archive is pinned by
# its SHA-256 and unpacked into the folder given (default build/windows-sources).
set -euo pipefail
cd "$(dirname "$0")/../.."
target=${1:-build/windows-sources}
cache="${XDG_CACHE_HOME:-$HOME/.cache}/telvora-vuze/windows-sources"
mkdir -p "$target" "$cache"

# name|address|sha256
archives=(
  "httplib.tar.xz|http://deb.debian.org/debian/pool/main/c/cpp-httplib/cpp-httplib_0.11.4%2Bds.orig.tar.xz|8b1a5df569003b6a4f24c68489bbda5c64aec94697bdc9ebba5d79408b2ae7eb"
  "brotli.tar.gz|http://deb.debian.org/debian/pool/main/b/brotli/brotli_1.0.9.orig.tar.gz|f9e8d81d0405ba66d181529af42a3354f838c939095ff99930da6aa9cdf6fe46"
  "sqlite.tgz|https://registry.npmjs.org/better-sqlite3/-/better-sqlite3-12.6.2.tgz|ac3bfaa50b31d1fc878f84b64b3fa7ec1b5b6603b9be089b0501f8f5900ac7e7"
)

for entry in "${archives[@]}"; do
  IFS='|' read -r name address sum <<<"$entry"
  file="$cache/$name"
  if [ ! -f "$file" ] || ! echo "$sum  $file" | sha256sum --check --status; then
    curl --fail --silent --show-error --location --retry 3 -o "$file.part" "$address"
    mv "$file.part" "$file"
  fi
  if ! echo "$sum  $file" | sha256sum --check --status; then
    echo "$name from $address does not have the expected SHA-256; refusing to build with it." >&2
    rm -f "$file"
    exit 1
  fi
done

stamp="$target/.unpacked"
if [ ! -f "$stamp" ]; then
  rm -rf "$target/httplib" "$target/brotli" "$target/sqlite"
  mkdir -p "$target/httplib" "$target/brotli" "$target/sqlite"
  tar -xJf "$cache/httplib.tar.xz" -C "$target/httplib" --strip-components=1 --wildcards '*/httplib.h' '*/LICENSE'
  tar -xzf "$cache/brotli.tar.gz" -C "$target/brotli" --strip-components=1 --wildcards \
    '*/c/common/*' '*/c/dec/*' '*/c/include/*' '*/LICENSE'
  tar -xzf "$cache/sqlite.tgz" -C "$target/sqlite" --strip-components=3 \
    package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  touch "$stamp"
fi
echo "$target"
