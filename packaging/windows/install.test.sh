#!/usr/bin/env bash
# Installs, runs and uninstalls the Windows packages in a throwaway Wine prefix.
# Usage: packaging/windows/install.test.sh BINDIR OUTDIR
# BINDIR holds telvora.exe (a MinGW build); the packages are built from it into OUTDIR.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BINDIR OUTDIR" >&2
    exit 2
fi
bindir=$1
outdir=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
started=$SECONDS

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok: $*"; }

wine=${WINE:-/usr/lib/wine/wine64}
[[ -x "$wine" ]] || wine=$(command -v wine64 || command -v wine || true)
[[ -n "$wine" && -x "$wine" ]] || fail "no wine64 (set WINE=/path/to/wine64)"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

"$here/build-packages.sh" "$bindir" "$outdir" >/dev/null
version=$(sed -nE 's/^project\([A-Za-z]+ +VERSION +([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$root/CMakeLists.txt")
setup="$outdir/TelvoraVuze-Setup-$version.exe"
portable="$outdir/TelvoraVuze-$version-portable.zip"
[[ -f "$setup" ]] || fail "installer $setup was not built"
[[ -f "$portable" ]] || fail "portable zip $portable was not built"

tmp=$(mktemp -d)
cleanup() {
    # Stops only this prefix's server (and the processes in it), never another Wine session.
    WINEPREFIX="$tmp/prefix" "$wineserver" -k 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# A private home too: Wine links the user folders to $HOME's and would otherwise write menu
# entries into the real one. No display, no Mono/Gecko prompts, no menu integration.
mkdir -p "$tmp/home"
export WINEPREFIX="$tmp/prefix" WINEARCH=win64 WINEDEBUG=-all HOME="$tmp/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME XDG_CONFIG_HOME

"$wine" wineboot -i >/dev/null 2>&1 || fail "could not create the Wine prefix"

# Unix path of a Windows environment folder, as the prefix defines it.
windowsVariable() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixPath() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
localAppDataWin=$(windowsVariable LOCALAPPDATA)
[[ "$localAppDataWin" == *AppData\\Local ]] || fail "unexpected LOCALAPPDATA '$localAppDataWin'"
localAppData=$(unixPath "$localAppDataWin")
appData=$(unixPath "$(windowsVariable APPDATA)")
profile=$(unixPath "$(windowsVariable USERPROFILE)")
[[ -d "$localAppData" && -d "$appData" && -d "$profile" ]] || fail "user folders missing in the prefix"

installDirWin="$localAppDataWin\\Programs\\Telvora Vuze"
installDir="$localAppData/Programs/Telvora Vuze"
shortcut="$appData/Microsoft/Windows/Start Menu/Programs/Telvora Vuze.lnk"
uninstallKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TelvoraVuze'
dataFile="$localAppData/TelvoraVuze/store.db"
reportFile="$profile/Downloads/Telvora Reports/PC-1.html"

install() {
    "$wine" "$setup" /S || fail "silent install exited with $?"
    [[ -f "$installDir/telvora.exe" ]] || fail "telvora.exe not in $installDirWin"
    [[ -f "$installDir/README.txt" && -f "$installDir/Uninstall.exe" ]] ||
        fail "README.txt or Uninstall.exe missing from $installDirWin"
}

# Runs the command the uninstall registration gives, as Windows would, then waits for the
# copy of itself that the uninstaller hands over to.
uninstall() {
    [[ "$1" =~ ^\"([^\"]+)\"(.*)$ ]] || fail "uninstall command '$1' does not quote its path"
    local program=${BASH_REMATCH[1]}
    local -a arguments
    read -r -a arguments <<<"${BASH_REMATCH[2]}"
    "$wine" "$program" "${arguments[@]}" || fail "uninstaller ($1) exited with $?"
    "$wineserver" -w
}

registryValue() {
    "$wine" reg query "$uninstallKey" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -nE "s/^ +$1 +REG_[A-Z_]+ +(.*)$/\1/p"
}

# --- install -------------------------------------------------------------------------------
install
pass "silent install put telvora.exe in $installDirWin"

set +e
help=$("$wine" "$installDir/telvora.exe" --help 2>&1)
status=$?
set -e
[[ $status -eq 0 ]] || fail "installed telvora.exe --help exited with $status: $help"
grep -qi 'usage' <<<"$help" || fail "installed telvora.exe --help printed no usage text: $help"
pass "installed telvora.exe --help answers"

[[ -f "$shortcut" ]] || fail "no Start menu shortcut at $shortcut"
python3 - "$shortcut" <<'EOF' || fail "the Start menu shortcut does not point at telvora.exe"
import sys
data = open(sys.argv[1], "rb").read().lower()
sys.exit(0 if b"telvora.exe" in data or "telvora.exe".encode("utf-16-le") in data else 1)
EOF
pass "Start menu shortcut 'Telvora Vuze' points at telvora.exe"

declare -A expected=(
    [DisplayName]="Telvora Vuze"
    [DisplayVersion]="$version"
    [Publisher]="Telvora"
    [InstallLocation]="$installDirWin"
    [UninstallString]="\"$installDirWin\\Uninstall.exe\""
    [QuietUninstallString]="\"$installDirWin\\Uninstall.exe\" /S"
    [NoModify]="0x1"
    [NoRepair]="0x1"
)
for name in "${!expected[@]}"; do
    actual=$(registryValue "$name")
    [[ "$actual" == "${expected[$name]}" ]] ||
        fail "registration $name is '$actual', expected '${expected[$name]}'"
done
size=$(registryValue EstimatedSize)
[[ "$size" =~ ^0x[0-9a-f]+$ && $((size)) -gt 0 ]] || fail "registration EstimatedSize is '$size'"
pass "uninstall registration under $uninstallKey (EstimatedSize $((size)) KB)"
quiet=$(registryValue QuietUninstallString)

# --- silent uninstall keeps the user's data --------------------------------------------------
mkdir -p "$(dirname "$dataFile")" "$(dirname "$reportFile")"
echo "history" >"$dataFile"
echo "<html>report</html>" >"$reportFile"
uninstall "$quiet"
[[ ! -e "$installDir" ]] || fail "install folder still there after uninstall: $(ls -A "$installDir")"
[[ ! -e "$shortcut" ]] || fail "Start menu shortcut still there after uninstall"
if "$wine" reg query "$uninstallKey" >/dev/null 2>&1; then
    fail "uninstall registration still there after uninstall"
fi
[[ -f "$dataFile" ]] || fail "silent uninstall removed the user's data"
[[ -f "$reportFile" ]] || fail "silent uninstall removed a report from Downloads"
pass "silent uninstall removed program, shortcut and registration, kept data and reports"

# --- /REMOVEDATA removes the data, never the reports -----------------------------------------
install
uninstall "$quiet /REMOVEDATA"
[[ ! -e "$installDir" ]] || fail "install folder still there after uninstall /REMOVEDATA"
[[ ! -e "$localAppData/TelvoraVuze" ]] || fail "uninstall /REMOVEDATA kept the data folder"
[[ -f "$reportFile" ]] || fail "uninstall /REMOVEDATA removed a report from Downloads"
pass "uninstall /REMOVEDATA removed the data folder and kept reports"

# --- portable zip ------------------------------------------------------------------------------
entries=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
    "$portable")
[[ "$entries" == "README.txt telvora.exe" ]] || fail "portable zip holds '$entries'"
python3 - "$portable" "$bindir/telvora.exe" <<'EOF' || fail "portable zip content differs"
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None, "corrupt entry"
assert z.read("telvora.exe") == open(sys.argv[2], "rb").read(), "telvora.exe is not the built one"
readme = z.read("README.txt")
assert b"%LOCALAPPDATA%\\TelvoraVuze" in readme, "README.txt does not say where data is kept"
assert b"\n" not in readme.replace(b"\r\n", b""), "README.txt lacks Windows line endings"
EOF
pass "portable zip holds telvora.exe and README.txt"

echo "all package checks passed in $((SECONDS - started)) s (packages are unsigned)"
