#!/usr/bin/env bash
# `telvora scan` records its scans in the store and `telvora history` reads them back.
# Usage: history-command.test.sh TELVORA TELVORA_SIM
set -u
source "$(dirname "$0")/../../testing/command-suite.sh"

run "first scan" 0 scan healthy-pc --json
cp "$work/out" "$work/first.json"
run "second scan" 0 scan HEALTHY-PC --json
cp "$work/out" "$work/second.json"
run "scan where no collector completes" 3 scan offline-pc
first=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).scanId' "$work/first.json")
second=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).scanId' "$work/second.json")
reported=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).computerName' "$work/first.json")

run "computers as JSON" 0 history --json
json "$work/out" "v.length === 1 && v[0].computerName === '$reported' && v[0].scanCount === 2 &&
  typeof v[0].latestScore === 'number' && v[0].problemCount === 0 && v[0].simulated === true" ||
    { fail "history --json does not list the scanned computer once with its two scans"; cat "$work/out"; }

run "history of the reported computer as JSON" 0 history "$reported" --json
json "$work/out" "v.length === 2 && v[0].scanId === '$second' && v[1].scanId === '$first' &&
  v.every((e) => e.targetComputerName.toLowerCase() === 'healthy-pc' && e.schemaVersion === '1.0' &&
    e.simulated === true)" ||
    { fail "the history is not the two scans, newest first"; cat "$work/out"; }

run "computers as a table" 0 history
# The simulator answered every scan here: each row carries its mark.
grep -q "^Computer  *Score  *Latest scan  *Scans  *Problems  *Recorded by  *Endpoint$" "$work/out" || fail "no table header"
grep -q "^$reported  *[0-9]*  *[0-9T:.Z-]*  *2  *0  *$(id -un) on [^ ]*  *simulated$" "$work/out" ||
    { fail "no row for $reported naming who recorded it"; cat "$work/out"; }
run "one computer as a table" 0 history "$reported"
[ "$(grep -c "scan-\|$first\|$second" "$work/out")" -eq 2 ] || { fail "the table does not list both scans"; cat "$work/out"; }
[ "$(grep -c "^[0-9T:.Z-]*  *[0-9]*  *[0-9]*  *scan-[^ ]*  *$(id -un) on [^ ]*  *simulated$" "$work/out")" -eq 2 ] ||
    { fail "the scans are not marked as simulated"; cat "$work/out"; }
run "one computer in French" 0 history "$reported" --lang fr
grep -q "^Terminé  *Score  *Problèmes  *ID du scan  *Enregistré par  *Poste$" "$work/out" || { fail "no French header"; cat "$work/out"; }
[ "$(grep -c "  simulé$" "$work/out")" -eq 2 ] || { fail "the French marks are missing"; cat "$work/out"; }
run "computer without scans" 0 history never-scanned
grep -q "^No scans of never-scanned are stored.$" "$work/out" || fail "an unknown computer is not said to have no scans"
run "computer without scans in French" 0 history never-scanned --lang fr
grep -q "^Aucun scan de never-scanned n’est enregistré.$" "$work/out" || fail "the French sentence for no scans"

run "unknown option" 2 history --fast
run "unknown language" 2 history --lang de
run "two computers" 2 history a b

# A store that cannot be opened costs the scan nothing, and history says why it failed.
touch "$work/plain-file"
TELVORA_DATA_DIR=$work/plain-file/data run "scan with a broken store" 0 scan healthy-pc
[ "$(grep -c "^telvora scan: the scan was not recorded: Unable to create the Telvora store folder " "$work/err")" -eq 1 ] ||
    { fail "a store failure is not one line on standard error"; cat "$work/err"; }
grep -q "^Health score: " "$work/out" || fail "the scan with a broken store was not explained"
TELVORA_DATA_DIR=$work/plain-file/data run "history with a broken store" 1 history
grep -q "^telvora history: Unable to create the Telvora store folder " "$work/err" || fail "history does not say why the store failed"

"$telvora" --help | grep -q "^  history \[COMPUTER\] \[--lang en|fr\] \[--json\]$" || fail "--help does not list history"

[ "$failures" -eq 0 ] && echo "history command: all checks passed"
exit $((failures > 0))
