#!/usr/bin/env bash
# Runs the Windows build's suites under Wine in a private prefix made for this run, then
# builds the installer and the zip and installs, runs and uninstalls them there. The suites'
# libpq cases talk to the PostgreSQL server TELVORA_TEST_PG_URL names: a private one started
# here (and stopped at the end) unless the caller gives one. Wine's programs see the variable.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/postgres/private-server.sh
bin=build/windows/bin
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/telvora-wine-XXXXXX")
# Wine links the profile's Desktop, Downloads... to $HOME: a scratch home keeps the real one out.
export WINEPREFIX=$scratch/prefix HOME=$scratch/home WINEDEBUG=-all
mkdir -p "$HOME"
startedPostgres=false
finish() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
  if $startedPostgres; then stopPrivatePostgres; fi
}
trap finish EXIT
if [ -z "${TELVORA_TEST_PG_URL:-}" ]; then
  startedPostgres=true
  startPrivatePostgres
fi
"$wine" wineboot --init >/dev/null 2>&1
# wineboot returns while the prefix's own processes still finish setting it up; a child
# started in that window can die before its first instruction ("Internal error."), so the
# suites start only once the server has gone quiet.
timeout 120 /usr/lib/wine/wineserver -w || true

echo "-- host suites (telvora-wine-tests.exe)"
"$wine" "$bin/telvora-wine-tests.exe"

echo "-- telvora.exe from the Linux side"
node host/wine/shell-under-wine.test.mjs "$wine" "$PWD/$bin"

echo "-- installer and portable zip"
packaging/windows/install.test.sh "$bin" build/windows/packages
