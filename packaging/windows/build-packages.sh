#!/usr/bin/env bash
# Builds the per-user installer and the portable zip from the Windows executables.
# Usage: packaging/windows/build-packages.sh BINDIR OUTDIR
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BINDIR OUTDIR" >&2
    exit 2
fi
bindir=$1
outdir=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

fail() {
    echo "build-packages: $*" >&2
    exit 1
}

[[ -f "$bindir/telvora.exe" ]] || fail "no telvora.exe in $bindir"
command -v makensis >/dev/null || fail "makensis not found (Debian package nsis)"

version=$(sed -nE 's/^project\([A-Za-z]+ +VERSION +([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || fail "no project(... VERSION x.y.z) in $root/CMakeLists.txt"

mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cp "$bindir/telvora.exe" "$stage/telvora.exe"
# Windows line endings, so that every editor shows the lines.
sed 's/\r\{0,1\}$/\r/' "$here/README.txt" >"$stage/README.txt"
# A fixed date keeps the zip the same from one build to the next.
touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}" \
    "$stage/telvora.exe" "$stage/README.txt"

setup="$outdir/TelvoraVuze-Setup-$version.exe"
portable="$outdir/TelvoraVuze-$version-portable.zip"
rm -f "$setup" "$portable"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGEDIR="$stage" -DOUTFILE="$setup" \
    "$here/TelvoraVuze.nsi" || fail "makensis failed"

if command -v zip >/dev/null; then
    (cd "$stage" && zip -q -X "$portable" telvora.exe README.txt)
else
    (cd "$stage" && python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name in sys.argv[2:]:
        z.write(name)' "$portable" telvora.exe README.txt)
fi

echo "built $setup"
echo "built $portable"
echo "note: both packages are unsigned (no code signing certificate here); sign them before release."
