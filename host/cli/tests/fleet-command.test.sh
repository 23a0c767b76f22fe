#!/usr/bin/env bash
# `telvora fleet scan` scans many computers, `telvora fleet` and `fleet problems` read the store,
# `telvora scan --save-payload` and `telvora import` carry a scan from an unreachable computer.
# Usage: fleet-command.test.sh TELVORA TELVORA_SIM
set -u
source "$(dirname "$0")/../../testing/command-suite.sh"

# A mix of healthy, broken, unreachable, repeated and invalid names.
run "mixed fleet" 1 fleet scan healthy-pc servicing-pc offline-pc HEALTHY-PC 'bad;name' --json --parallel 2
json "$work/out" "v.total === 4 && v.duplicates === 1 &&
  JSON.stringify(v.summary) === JSON.stringify({usable: 2, unavailable: 1, failed: 0, stopped: 0, refused: 1}) &&
  v.targets.map((t) => t.name + ':' + t.state).join(' ') ===
    'servicing-pc:completed healthy-pc:completed offline-pc:unavailable bad;name:refused' &&
  v.targets[0].healthScore < v.targets[1].healthScore && v.targets[0].problemCount >= 1 &&
  v.targets[0].topProblem.titles.fr.length > 0 && v.targets[2].error.includes('offline-pc') &&
  v.targets[3].reason.includes('not valid')" ||
    { fail "the fleet outcome is not worst first with every target accounted for"; cat "$work/out"; }

run "every scan usable" 0 fleet scan healthy-pc servicing-pc
run "some unusable, none failed" 3 fleet scan healthy-pc offline-pc
grep -q "^offline-pc  *—  *unavailable  *—  *The computer offline-pc could not be reached" "$work/out" ||
    { fail "the table does not say why offline-pc is unavailable"; cat "$work/out"; }
printf '# lab\n\nhealthy-pc   # first floor\r\n  servicing-pc\n#slow-pc\n' >"$work/targets.txt"
run "targets file" 0 fleet scan --targets "$work/targets.txt" --lang fr
[ "$(grep -c "^healthy-pc\|^servicing-pc" "$work/out")" -eq 2 ] && ! grep -q "slow-pc" "$work/out" ||
    { fail "the targets file was not read one name a line without comments"; cat "$work/out"; }
grep -q "^Ordinateur  *Score  *État" "$work/out" || { fail "no French header"; cat "$work/out"; }
if command -v script >/dev/null 2>&1; then
    # On a terminal one block is redrawn in place, then the table follows on a clean line.
    TELVORA_SIM_DELAY_MS=100 script -qec "stty cols 100; '$telvora' fleet scan healthy-pc servicing-pc" /dev/null >"$work/tty" 2>&1
    grep -q $'Fleet scan: [0-2]/2 done, [0-2] running' "$work/tty" && grep -q $'\e\[[0-9]*F\e\[J' "$work/tty" &&
        grep -q "collector [0-9]*/23" "$work/tty" && grep -q "Computer  *Score" "$work/tty" ||
        { fail "no progress block redrawn on a terminal"; cat -v "$work/tty" | head -20; }
fi
for bad in "--parallel 0" "--parallel 33" "--parallel two" "--targets $work/missing.txt" "" "--fast"; do
    # shellcheck disable=SC2086
    run "usage error: fleet scan $bad" 2 fleet scan $bad
done

# The store's fleet: one row per computer, worst first, unavailable last.
run "fleet as JSON" 0 fleet --json
servicingScans=3
command -v script >/dev/null 2>&1 && servicingScans=4
json "$work/out" "v.computers.map((c) => c.targetComputerName).join(' ') === 'servicing-pc healthy-pc offline-pc' &&
  v.computers[0].scanCount === $servicingScans && v.computers[0].scoreChange === 0 && v.computers[0].simulated === true &&
  v.computers[2].usable === false && v.computers[2].healthScore === null" ||
    { fail "the fleet is not the three computers worst first"; cat "$work/out"; }
run "fleet as a table" 0 fleet
grep -q "^Computer  *Score  *Band  *Change  *Scanned  *Problems  *Top problem  *Endpoint$" "$work/out" ||
    { fail "no fleet table header"; cat "$work/out"; }

# Offline scans: the payload saved by one computer, imported into another store.
run "scan saving its payload" 0 scan servicing-pc --save-payload "$work/payload.json"
json "$work/payload.json" "v.simulated === true && Array.isArray(v.signals)" ||
    fail "the saved payload is not the scan payload"
run "analysis result" 0 scan healthy-pc --json
cp "$work/out" "$work/result.json"
printf '{"schemaVersion": "1.0", "signals": [' >"$work/corrupt.json"
export TELVORA_DATA_DIR=$work/elsewhere
for n in 1 2 3; do
    node -e "const fs = require('fs'); const p = JSON.parse(fs.readFileSync(process.argv[1]));
      p.computerName = 'LAB-' + process.argv[3]; p.scanId = 'lab-' + process.argv[3];
      fs.writeFileSync(process.argv[2], JSON.stringify(p))" "$work/payload.json" "$work/lab$n.json" "$n"
done
run "import of payloads and a result" 0 import "$work/lab1.json" "$work/lab2.json" "$work/lab3.json" \
    "$work/result.json" --now 2026-12-16T12:00:00Z --json
json "$work/out" "v.length === 4 && v.slice(0, 3).every((r) => r.kind === 'payload' && r.simulated) &&
  v[3].kind === 'analysisResult' && v[3].usable" || { fail "the imports are not recorded"; cat "$work/out"; }
run "fleet problems shared by three computers" 0 fleet problems --json
json "$work/out" "v.problems[0].computerCount === 3 &&
  v.problems[0].computers.map((c) => c.computerName).join(' ') === 'LAB-1 LAB-2 LAB-3'" ||
    { fail "the shared problem is not grouped on the three computers"; cat "$work/out"; }
"$telvora" analyze "$work/corrupt.json" >/dev/null 2>"$work/analyze-err"
run "import of a corrupt file" 1 import "$work/corrupt.json" "$work/lab1.json"
expected="$work/corrupt.json: refused: $(sed 's/^telvora analyze: //' "$work/analyze-err")"
grep -qxF "$expected" "$work/err" || { fail "the refusal is not the parser's message"; cat "$work/err" "$work/analyze-err"; }
run "fleet after the refused file" 0 fleet --json
json "$work/out" "v.computers.length === 4" || { fail "the refused file stored something"; cat "$work/out"; }
run "import without a file" 2 import
# A computer scans itself there: its scan is its own here, not this computer's.
TELVORA_DATA_DIR=$work/far run "a scan taken on the computer itself" 0 scan localhost --save-payload "$work/self.json"
reportedSelf=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).computerName' "$work/self.json")
run "import of a scan taken on the computer itself" 0 import "$work/self.json" --json
json "$work/out" "v[0].computerName === '$reportedSelf'" || { fail "the self scan is not recorded"; cat "$work/out"; }
run "fleet after the self scan" 0 fleet --json
json "$work/out" "v.computers.some((c) => c.computerName === '$reportedSelf' && c.targetComputerName === '$reportedSelf') &&
  !v.computers.some((c) => c.targetComputerName === 'localhost')" ||
    { fail "the imported self scan is kept as this computer's"; cat "$work/out"; }
run "fleet problems after the self scan" 0 fleet problems --json

# Ctrl+C: no new scan starts, the running ones end, nothing is half-stored.
export TELVORA_DATA_DIR=$work/interrupted TELVORA_SIM_DELAY_MS=300
"$telvora" fleet scan healthy-pc servicing-pc slow-pc lowdisk-pc security-pc --parallel 2 --json \
    >"$work/out" 2>"$work/err" &
pid=$!
sleep 3
kill -INT "$pid"
wait "$pid"
code=$?
[ "$code" -eq 130 ] || { fail "Ctrl+C: exit $code, expected 130"; cat "$work/err"; }
json "$work/out" "v.summary.stopped >= 1 && v.targets.length === 5 &&
  v.targets.every((t) => ['completed', 'stopped'].includes(t.state))" ||
    { fail "the stopped fleet scan does not account for every target"; cat "$work/out"; }
completed=$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1])).summary.usable' "$work/out")
export TELVORA_SIM_DELAY_MS=0
run "fleet after Ctrl+C" 0 fleet --json
json "$work/out" "v.computers.length === $completed && v.computers.every((c) => c.usable)" ||
    { fail "the store does not hold exactly the completed scans"; cat "$work/out"; }
sleep 1
pgrep -f -- "-File $work/" >/dev/null && fail "a scan outlived the stopped fleet scan"

[ "$failures" -eq 0 ] && echo "fleet command: all cases passed"
exit "$failures"
