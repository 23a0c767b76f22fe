#!/usr/bin/env bash
# Two technicians' telvora processes share one team store (history and fleet, with who recorded
# each scan), `telvora store copy` brings a technician's own history in once, and a server that
# cannot be reached makes `history` and `fleet` fail with the reason and no password.
# Usage: team-store-command.test.sh TELVORA TELVORA_SIM (TELVORA_TEST_PG_URL: a login that may
# create databases)
set -u
if [ -z "${TELVORA_TEST_PG_URL:-}" ]; then
    echo "TELVORA_TEST_PG_URL is not set: ./test.sh starts a private PostgreSQL server for this."
    exit 0
fi
source "$(dirname "$0")/../../testing/command-suite.sh"
database="telvora_cli_$$"
cleanUpSuite() { psql "$TELVORA_TEST_PG_URL" -qc "DROP DATABASE IF EXISTS $database WITH (FORCE)"; }
psql "$TELVORA_TEST_PG_URL" -qc "CREATE DATABASE $database" || exit 1
team="${TELVORA_TEST_PG_URL%/*}/$database"
password=$(printf '%s' "$TELVORA_TEST_PG_URL" | sed -E 's|^[a-z]+://[^:]+:([^@]+)@.*|\1|')
# as TECHNICIAN NAME EXPECTED-EXIT ARGS...: each technician has a data folder of their own.
as() {
    local who=$1 name=$2
    shift
    TELVORA_DATA_DIR=$work/$who run "$@"
    if grep -qF "$password" "$work/out" "$work/err"; then fail "$name: the password was shown"; fi
}

as alice "alice scans into the team store" 0 scan lowdisk-pc --store-url "$team" --json
as bob "bob reads the history" 0 history --json --store-url="$team"
json "$work/out" "v.length === 1 && v[0].scanCount === 1 && v[0].recordedBy.account.length > 0" ||
    { fail "bob does not see alice's scan with who recorded it"; cat "$work/out"; }
TELVORA_STORE_URL=$team as bob "bob reads the fleet from the environment" 0 fleet --json
json "$work/out" "v.computers.length === 1 && v.computers[0].recordedBy.computer.length > 0" ||
    { fail "the fleet row does not name who recorded it"; cat "$work/out"; }
as bob "bob's own store holds nothing" 0 history --json
json "$work/out" "v.length === 0" || fail "the team's scan landed in bob's own store"
as bob "history names who recorded it" 0 history --store-url "$team" --lang fr
grep -q "Enregistré par" "$work/out" || { fail "no recorder column in French"; cat "$work/out"; }

# Bob's own earlier scan joins the team store once.
as bob "bob scans on his own" 0 scan healthy-pc --json
as bob "first copy" 0 store copy --to "$team" --json
json "$work/out" "v.scansAdded === 1 && v.computers === 1" || { fail "first copy"; cat "$work/out"; }
as bob "second copy" 0 store copy --to "$team" --json
json "$work/out" "v.scansAdded === 0 && v.sessionsAdded === 0" || { fail "second copy added again"; cat "$work/out"; }
as alice "alice sees bob's copied scan" 0 fleet --json --store-url "$team"
json "$work/out" "v.computers.length === 2" || { fail "the copied computer is not in the fleet"; cat "$work/out"; }

# A server that does not answer: the reason, exit 1.
unreachable="postgresql://someone:$password@127.0.0.1:9/nowhere?connect_timeout=2"
as alice "history without a server" 1 history --store-url "$unreachable"
grep -q "^telvora history: Team store unavailable: .*127.0.0.1" "$work/err" || { fail "no reason given"; cat "$work/err"; }
as alice "fleet without a server" 1 fleet --store-url "$unreachable"
as alice "status without a server" 1 store status --store-url "$unreachable"
as alice "a scan still runs and says it was not recorded" 0 scan healthy-pc --store-url "$unreachable" --json
grep -q "the scan was not recorded: Team store unavailable" "$work/err" || { fail "the lost record is not stated"; cat "$work/err"; }
as alice "--store-url without an address" 2 history --store-url

[ "$failures" -eq 0 ] && echo "team store command: all cases passed"
exit "$failures"
