#!/usr/bin/env bash
# The analyze command as a user runs it: exit codes, exact messages, standard input.
set -u
telvora="$1"
fixtures="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() { # description, expected exit, expected stderr (exact, or "" to skip), command...
  local what="$1" code="$2" message="$3"
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL $what: exit $got, expected $code"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  if [ -n "$message" ] && [ "$(cat "$work/err")" != "$message" ]; then
    echo "FAIL $what: stderr was: $(cat "$work/err")"; failures=$((failures + 1)); return
  fi
  echo "ok   $what"
}

metadata="Unable to parse PowerShell scan result: Invalid PowerShell scan payload. Required scan metadata or signals are missing."
base='"scanId":"s","computerName":"PC","startedAt":"2024-05-01T10:00:00Z","finishedAt":"2024-05-01T10:01:00Z","signals":[]'

echo "{$base,\"durationMs\":\"1200\"}" >"$work/text-duration.json"
echo "{$base,\"durationMs\":0}" >"$work/zero-duration.json"
echo '{"scanId":"","computerName":"PC","startedAt":"a","finishedAt":"b","durationMs":1,"signals":[]}' >"$work/empty-id.json"
echo '{"scanId":"s",' >"$work/broken.json"

check "help lists analyze" 0 "" "$telvora" --help
grep -q "analyze PAYLOAD.json" "$work/out" || { echo "FAIL help does not list analyze"; failures=$((failures + 1)); }
check "durationMs as text" 1 "$metadata" "$telvora" analyze "$work/text-duration.json"
check "scanId empty" 1 "$metadata" "$telvora" analyze "$work/empty-id.json"
check "durationMs zero" 0 "" "$telvora" analyze "$work/zero-duration.json" --now 2024-05-01T10:05:00Z
check "not JSON" 1 "" "$telvora" analyze "$work/broken.json"
grep -q "^Unable to parse PowerShell scan result: " "$work/err" || { echo "FAIL parse message prefix"; failures=$((failures + 1)); }
check "missing file" 1 "" "$telvora" analyze "$work/nope.json"
check "no payload" 2 "" "$telvora" analyze
check "bad --now" 2 "" "$telvora" analyze "$work/zero-duration.json" --now yesterday
check "unknown option" 2 "" "$telvora" analyze "$work/zero-duration.json" --fast
check "unknown command" 2 "" "$telvora" frobnicate

check "standard input and --target" 0 "" sh -c "\"$telvora\" analyze - --target ' pc-07 ' --now 2024-05-01T10:05:00Z < \"$work/zero-duration.json\""
grep -q '"target":{"type":"remote","computerName":"pc-07"}' "$work/out" || { echo "FAIL --target not used"; failures=$((failures + 1)); }

check "empty signals" 0 "" "$telvora" analyze "$fixtures/empty-signals.payload.json" --now 2024-05-01T10:05:00Z
grep -q '"healthScore":100,"signals":\[\],"diagnoses":\[\],"problems":\[\]' "$work/out" || { echo "FAIL empty result"; failures=$((failures + 1)); }

"$telvora" analyze "$fixtures/realistic-workstation.payload.json" --now 2024-05-01T10:05:00Z >"$work/a" &&
  "$telvora" analyze "$fixtures/realistic-workstation.payload.json" --now 2024-05-01T10:05:00Z >"$work/b"
sed -E 's/"processingTimeMs":[0-9.e+-]+//' "$work/a" >"$work/a2"; sed -E 's/"processingTimeMs":[0-9.e+-]+//' "$work/b" >"$work/b2"
cmp -s "$work/a2" "$work/b2" && echo "ok   deterministic with --now" || { echo "FAIL two runs differ"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
