#!/usr/bin/env bash
# Cross-compiles libpq, PostgreSQL's client library, for 64-bit Windows (MinGW-w64, POSIX
# thread model) from the pinned source tools/windows/fetch-sources.sh unpacked, as static
# archives the Windows build links into telvora.exe (cmake/WindowsDependencies.cmake makes
# them the target PostgreSQL::PostgreSQL):
#   OUT/include  libpq-fe.h, libpq-events.h, postgres_ext.h, pg_config_ext.h
#   OUT/lib      libpq.a, libpgcommon.a, libpgport.a (linked in that order, then ws2_32,
#                secur32, shell32, advapi32)
# Built without OpenSSL: no TLS (libpq refuses sslmode=require and above).
# Nothing is done when OUT was already built from the same archive by this same script and
# compiler. Usage: build-libpq.sh [SOURCES (build/windows-sources)] [OUT (build/windows-libpq)]
set -euo pipefail
export LC_ALL=C
script=$(readlink -f "$0")
cd "$(dirname "$script")/../.."
sources=$(readlink -f "${1:-build/windows-sources}")/postgresql
out=${2:-build/windows-libpq}
jobs=${TELVORA_LIBPQ_JOBS:-2}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
system_libs=(-lws2_32 -lsecur32 -lshell32 -ladvapi32)

if [ ! -f "$sources/.sha256" ]; then
  echo "PostgreSQL's source is not in $sources: run tools/windows/fetch-sources.sh first." >&2
  exit 1
fi
recipe="archive $(cat "$sources/.sha256")
script $(sha256sum <"$script" | cut -d' ' -f1)
compiler $($cc --version | head -n 1)"
if [ -f "$out/.built" ] && [ "$(cat "$out/.built")" = "$recipe" ]; then
  exit 0
fi

echo "-- libpq for Windows (PostgreSQL $(sed -n "s/^PACKAGE_VERSION='\(.*\)'$/\1/p" \
  "$sources/configure"), static, without TLS)"
started=$SECONDS
mkdir -p "$(dirname "$out")"
work=$(readlink -f "$out").work
rm -rf "$work" "$out"
mkdir -p "$work"
log=$work/build.log
failed() {
  echo "Building libpq for Windows failed ($1); the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}

# A build folder of its own (PostgreSQL builds outside its source tree), so the unpacked
# source stays as released.
(cd "$work" && "$sources/configure" --host=$host CC=$cc --without-readline --without-zlib \
  --without-icu --without-ldap --without-gssapi --disable-nls) >>"$log" 2>&1 ||
  { cat "$work/config.log" >>"$log" 2>/dev/null || true; failed configure; }
# The headers the backend's makefiles would link in from the release's generated files.
mkdir -p "$work/src/include/utils" "$work/src/include/catalog"
cp "$sources/src/backend/utils/errcodes.h" "$work/src/include/utils/"
cp "$sources"/src/backend/catalog/*_d.h "$work/src/include/catalog/"
configured=$SECONDS

# Only the frontend archives of src/port and src/common (what PostgreSQL's client programs
# link; libpq.dll takes the same objects from their *_shlib twins, which would compile
# everything twice), and libpq's objects without its DLL's version resource.
quiet=(-s --no-print-directory)
make "${quiet[@]}" -C "$work/src/port" -j "$jobs" libpgport.a >>"$log" 2>&1 || failed src/port
make "${quiet[@]}" -C "$work/src/common" -j "$jobs" libpgcommon.a >>"$log" 2>&1 || failed src/common
objects=$(make "${quiet[@]}" -C "$work/src/interfaces/libpq" WIN32RES= \
  --eval 'telvora-objects: ; @echo $(OBJS)' telvora-objects)
make "${quiet[@]}" -C "$work/src/interfaces/libpq" -j "$jobs" WIN32RES= $objects >>"$log" 2>&1 ||
  failed libpq
(cd "$work/src/interfaces/libpq" && $host-ar rcs libpq.a $objects)
compiled=$SECONDS

# Linked statically, every global symbol these archives define is up for grabs by the whole
# executable. Those the MinGW-w64 runtime defines too (libpq's stand-in pthread_mutex_lock and
# friends, which take PostgreSQL's own mutex type; src/port's getopt; src/common's
# _dowildcard) are renamed in all three archives, definitions and uses alike: PostgreSQL's code
# keeps its own, and the rest of the program keeps the runtime's.
stage=$work/stage
mkdir -p "$stage/include" "$stage/lib"
archives=("$work/src/interfaces/libpq/libpq.a" "$work/src/common/libpgcommon.a"
  "$work/src/port/libpgport.a")
runtime=$(
  {
    $cxx -static -### -x c++ /dev/null -o "$work/probe.exe" 2>&1 | grep collect2 |
      grep -o -- '-l[A-Za-z0-9_+]*' | cut -c3-
    printf '%s\n' ws2_32 secur32 shell32 advapi32 crypt32 ole32 uuid
  } | sort -u | while read -r name; do $cxx -print-file-name="lib$name.a"; done
)
definedGlobals() { $host-nm -g --defined-only "$@" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u; }
# shellcheck disable=SC2086 # one path a line, none with spaces
comm -12 <(definedGlobals "${archives[@]}") <(definedGlobals $runtime) |
  awk '{ print $1, "telvora_pq_" $1 }' >"$work/renamed-symbols"
for archive in "${archives[@]}"; do
  $host-objcopy --redefine-syms="$work/renamed-symbols" "$archive" "$stage/lib/$(basename "$archive")"
done
cp "$sources/src/interfaces/libpq/libpq-fe.h" "$sources/src/interfaces/libpq/libpq-events.h" \
  "$sources/src/include/postgres_ext.h" "$work/src/include/pg_config_ext.h" "$stage/include/"
cp "$sources/COPYRIGHT" "$stage/"

# libpq.dll's own checks, done on the static archives: every function libpq exports links
# with these archives and system libraries alone, and nothing that gets linked calls exit().
{
  echo 'int main(void) { return 0; }'
  sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]\+[0-9]\+$/extern char \1; void *ref_\1 = \&\1;/p' \
    "$sources/src/interfaces/libpq/exports.txt"
} >"$work/probe.c"
$cc -static -o "$work/probe.exe" "$work/probe.c" "$stage/lib/libpq.a" "$stage/lib/libpgcommon.a" \
  "$stage/lib/libpgport.a" "${system_libs[@]}" -Wl,-Map="$work/probe.map" >>"$log" 2>&1 ||
  failed "linking every libpq export"
callers=$(
  grep -o 'lib\(pq\|pgcommon\|pgport\)\.a([^)]*)' "$work/probe.map" | sort -u |
    while IFS='()' read -r archive member; do
      $host-nm -u "$stage/lib/$archive" 2>/dev/null |
        awk -v m="$member:" '$0 == m { inside = 1; next } /:$/ { inside = 0 } inside && $2 == "exit"' |
        sed "s|^|$archive($member) |"
    done
)
if [ -n "$callers" ]; then
  echo "$callers" >>"$log"
  failed "libpq must not call exit()"
fi

cp "$work/renamed-symbols" "$stage/"
mv "$stage" "$out"
printf '%s\n' "$recipe" >"$out/.built"
rm -rf "$work"
echo "-- libpq for Windows built in $((SECONDS - started)) s (configure $((configured - started)) s," \
  "compiling $((compiled - configured)) s, checks $((SECONDS - compiled)) s)"
