#!/usr/bin/env bash
# `telvora scan` against the simulated machines: the explanation, the JSON result, an
# unreachable computer and a failing scan job.
# Usage: scan-command.test.sh TELVORA TELVORA_SIM
set -u
source "$(dirname "$0")/../../testing/command-suite.sh"
# check NAME EXPECTED_EXIT ARGS...: runs telvora scan with out/err captured.
check() {
    local name=$1 expected=$2
    shift 2
    run "$name" "$expected" scan "$@"
}
expect() { grep -q -- "$2" "$work/$1" || fail "$3 (no '$2' in $1)"; }

check "default machine" 0
expect out "^Simulated endpoint: no Windows computer was scanned.$" "the default scan says it is simulated"
expect out "^Health score: [0-9]*/100 (" "the default scan prints the score and its band"
expect out "^Priority problems ([0-9]*)$" "the default scan lists its problems"
expect err "^Collecting system (1/[0-9]*)$" "progress goes to standard error as plain lines"
ls "$work" | grep -q TelvoraVuze-runtime- && fail "the runtime directory outlived the scan"

check "default machine as JSON" 0 --json --lang fr
expect err "^Poste simulé" "beside the JSON, standard error says the endpoint is simulated"
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
if (typeof r.healthScore !== "number" || !Array.isArray(r.problems) || !r.runtime) process.exit(1);
' "$work/out" || fail "--json does not print an analysis result"

check "default machine in French" 0 --lang fr
expect out "^Score de santé : [0-9]*/100 (" "the French scan prints the score"
expect out "^Problèmes prioritaires (" "the French scan lists its problems"
expect out "^Poste simulé" "the French scan says it is simulated"
expect out " \[\(Critique\|Élevée\|Moyenne\|Faible\|Info\)\]" "severities are written in French"

# No collector answers an unreachable computer: no usable data, so no score and exit 3.
check "unreachable computer" 3 unreachable
expect out "^Health score: Unavailable$" "an unreachable computer has no health score"
expect out "^No health score: no collector completed" "the missing score is explained"
expect out "^Scan completed with limitations$" "an unreachable computer lists its limitations"
expect out "^  0/[1-9][0-9]* collectors completed; [1-9][0-9]* collector(s) reported a limitation.$" "the limitation summary counts them"
expect out "(Unavailable): The computer unreachable could not be reached: Connecting to remote server" "limitations carry their category and message"
grep -q "/100\|Healthy\|Priority problems" "$work/out" && fail "an unusable scan shows a score, a band or problems"
check "unreachable computer in French" 3 offline-pc --lang fr
expect out "^Score de santé : Indisponible$" "the French scan says the score is unavailable"
expect out "^Aucun score de santé : aucun collecteur n’a abouti" "the French scan explains why"
grep -q "/100\|Sain" "$work/out" && fail "an unusable French scan shows a score or a band"
check "unreachable computer as JSON" 3 offline-pc --json
expect err "^No health score: no collector completed" "beside the JSON, standard error says why there is no score"
node -e 'JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).runtime.completedCollectorCount === 0 || process.exit(1)' \
  "$work/out" || fail "--json still prints the analysis of an unusable scan"

# On a terminal the progress is one line rewritten in place, labelled, counted and timed.
if command -v script >/dev/null; then
  script -qec "'$telvora' scan --lang fr >'$work/out'" "$work/tty" >/dev/null 2>&1 </dev/null
  code=$?
  [ "$code" -eq 0 ] || fail "scan on a terminal: exit $code, expected 0"
  grep -q $'\rCollecte des informations système (1/[0-9]*, [0-9]* s)' "$work/tty" ||
    fail "a terminal shows the collector's label, n/total and elapsed time"
  grep -q "^Collecting " "$work/tty" && fail "a terminal gets no plain progress lines"
  grep -q "^Score de santé : [0-9]*/100 (" "$work/out" || fail "the scan on a terminal explains the scan"
else
  echo "SKIP progress line on a terminal: no script command"
fi

# Every simulated machine is explained; the healthy one has nothing to fix, the broken ones do.
for machine in lowdisk-pc security-pc slow-pc; do
  check "machine $machine" 0 "$machine"
  expect out "^Health score: [0-9]*/100 (" "$machine prints its score"
done
# Five live high findings none of which is grouped into a problem: no longer "Healthy".
check "slow machine" 0 slow-pc
grep -q "^Health score: [0-9]*/100 (Healthy)$" "$work/out" && fail "slow-pc reads Healthy"
check "healthy machine" 0 healthy-pc
expect out "^Health score: 100/100 (Healthy)$" "the healthy machine scores 100"
check "broken servicing" 0 servicing-pc
expect out "^Priority problems ([1-9][0-9]*)$" "broken servicing is a problem"
expect out "^     Recommended action: ." "each problem has its recommended action"

TELVORA_SIM_FAULT=exit-nonzero check "failing scan job" 1
expect err "^telvora scan: ." "a failed job prints its error text"

check "unknown language" 2 --lang de

[ "$failures" -eq 0 ] && echo "scan command: all checks passed"
exit $((failures > 0))
