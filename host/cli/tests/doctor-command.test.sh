#!/usr/bin/env bash
# `telvora doctor` runs the collectors against telvora-sim and judges what each prints.
# Usage: doctor-command.test.sh TELVORA TELVORA_SIM
set -u
source "$(dirname "$0")/../../testing/command-suite.sh"
unset TELVORA_SIM_FAULT TELVORA_SIM_LOCALHOST
has() { grep -qE "$2" "$work/$1" || { fail "$3"; cat "$work/out" "$work/err"; }; }

run "the default machine" 0 doctor
has out '^Simulated endpoint' "the simulated endpoint is not named"
has out '^system +completed +[0-9]+\.[0-9] s$' "no line for the system collector"
has out '^23 scripts: [0-9]+ completed, [0-9]+ limited, 0 failed\.$' "no summary of 23 scripts"
[ "$(grep -cE '^[a-z-]+ +(completed|limited) ' "$work/out")" -eq 23 ] || fail "not one line per collector"

run "the default machine as JSON" 0 doctor --json
json "$work/out" "v.schemaVersion === '1.0' && v.scripts.length === 23 &&
  v.scripts.every((s) => s.kind === 'scanCollector' && ['completed', 'limited'].includes(s.outcome) &&
    s.problems.length === 0 && typeof s.durationMs === 'number') &&
  v.summary.failed === 0 && v.summary.passed === true && v.analysis.analysed === true &&
  v.powershell.simulated === true && typeof v.computerName === 'string' && v.computerName !== '' &&
  !isNaN(Date.parse(v.startedAt)) && !isNaN(Date.parse(v.finishedAt))" ||
    { fail "doctor --json is not the whole record of a passing run"; cat "$work/out"; }
has err '^23 scripts:' "with --json the lines are not on standard error"

run "the deep run" 0 doctor --deep --lang fr
has out '^applications +terminé' "the inventories did not run"
has out '^sfc-verify-only +(terminé|limité)' "the deep analyses did not run"
has out '^28 scripts : ' "no French summary of 28 scripts"

# A machine where nothing answers: every collector is limited, which is documented.
TELVORA_SIM_LOCALHOST=unreachable run "a machine that answers nothing" 0 doctor --json
json "$work/out" "v.scripts.every((s) => s.outcome === 'limited' && s.limitations.length === 1) &&
  v.summary.limited === 23 && v.analysis.analysed === true" ||
    { fail "an unreachable machine is not 23 limited collectors"; cat "$work/out"; }

TELVORA_SIM_FAULT=exit-nonzero run "scripts that exit with an error" 1 doctor
has out '^cpu +failed +[0-9.]+ s +It exited with code 1: cpu\.ps1 : ' "the failing cpu collector is not named with its error"
has out '^23 scripts: 0 completed, 0 limited, 23 failed\.$' "the failures are not counted"

TELVORA_SIM_FAULT=malformed-json run "scripts that print broken JSON" 1 doctor --json
json "$work/out" "v.summary.failed === 23 && v.summary.passed === false &&
  v.scripts.every((s) => s.outcome === 'failed' && /not valid JSON|after the JSON/.test(s.problems[0]))" ||
    { fail "broken JSON is not reported per script"; cat "$work/out"; }

TELVORA_SIM_FAULT=collector-timeout:wmi-health run "one collector past its limit" 0 doctor
has out '^wmi-health +limited +[0-9.]+ s +timeout: ' "the timed-out collector is not limited"

run "an unknown option" 2 doctor --fast
has err 'usage: telvora doctor' "no usage on an unknown option"
run "the help" 0 --help
has out '^  doctor \[--deep\]' "doctor is not in --help"

[ "$failures" -eq 0 ] && echo "doctor command: all checks passed"
exit $((failures > 0))
