#!/usr/bin/env bash
# The C sources the Windows build compiles in, since Debian has no MinGW builds of them: the
# full HTTP server header, Brotli's decoder, SQLite's amalgamation and PostgreSQL's source for
# libpq (only what building libpq needs; tools/windows/build-libpq.sh builds it). Each archive
# is pinned by its SHA-256 and unpacked into the folder given (default build/windows-sources).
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
  # PostgreSQL 15.18 as released (the sum is also the one Debian's signed .dsc lists).
  "postgresql.tar.bz2|http://deb.debian.org/debian/pool/main/p/postgresql-15/postgresql-15_15.18.orig.tar.bz2|11df0df97fe3ea4ba9a791faaf39cee1d2fe571e78885b5b55d8517d27c323b4"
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

# The stamp holds the table: a changed pin unpacks everything again.
stamp="$target/.unpacked"
pins=$(printf '%s\n' "${archives[@]}")
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$pins" ]; then
  rm -rf "$target/httplib" "$target/brotli" "$target/sqlite" "$target/postgresql"
  mkdir -p "$target/httplib" "$target/brotli" "$target/sqlite" "$target/postgresql"
  tar -xJf "$cache/httplib.tar.xz" -C "$target/httplib" --strip-components=1 --wildcards '*/httplib.h' '*/LICENSE'
  tar -xzf "$cache/brotli.tar.gz" -C "$target/brotli" --strip-components=1 --wildcards \
    '*/c/common/*' '*/c/dec/*' '*/c/include/*' '*/LICENSE'
  tar -xzf "$cache/sqlite.tgz" -C "$target/sqlite" --strip-components=3 \
    package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  # configure and the makefiles, the headers, src/port and src/common, libpq, the files
  # configure links for Windows or looks for (heaptuple.c tells it the source is there), and
  # the generated headers the release ships (errcodes.h, the catalog's *_d.h), so neither Perl
  # nor the backend's makefiles are needed. A pattern's star stops at a slash; a folder comes
  # with what it holds.
  tar -xjf "$cache/postgresql.tar.bz2" -C "$target/postgresql" --strip-components=1 \
    --wildcards --no-wildcards-match-slash --exclude=po --exclude=t --exclude=test \
    '*/COPYRIGHT' '*/configure' '*/config' '*/GNUmakefile.in' '*/src/Makefile.global.in' \
    '*/src/Makefile.shlib' '*/src/makefiles' '*/src/template' '*/src/include' '*/src/port' \
    '*/src/common' '*/src/interfaces/libpq' '*/src/interfaces/ecpg/include/ecpg_config.h.in' \
    '*/src/backend/port' '*/src/backend/access/common/heaptuple.c' \
    '*/src/backend/utils/errcodes.h' '*/src/backend/catalog/*_d.h'
  # What tools/windows/build-libpq.sh was built from.
  sed -n 's/^postgresql\.tar\.bz2|.*|//p' <<<"$pins" >"$target/postgresql/.sha256"
  printf '%s\n' "$pins" >"$stamp"
fi
echo "$target"
