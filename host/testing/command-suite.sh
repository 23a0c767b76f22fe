# Sourced by the command-line suites, given TELVORA and TELVORA_SIM as $1 and $2: a private work
# folder (removed at exit, after the suite's own cleanUpSuite when it defines one), the simulator
# answering at once, a store in the work folder, and the checks:
#   run NAME EXPECTED-EXIT ARGS...   runs telvora ARGS into $work/out and $work/err
#   json FILE EXPRESSION              true when EXPRESSION holds of the JSON value v in FILE
#   fail MESSAGE                      counts a failure; the suite ends with `exit "$failures"`
telvora=$1
work=$(mktemp -d)
chmod 700 "$work"
endSuite() {
    if declare -F cleanUpSuite >/dev/null; then cleanUpSuite; fi
    rm -rf "$work"
}
trap endSuite EXIT
export TELVORA_POWERSHELL=$2 TELVORA_SIM_DELAY_MS=0 TELVORA_SIM_STATE=$work/sim XDG_RUNTIME_DIR=$work
export TELVORA_DATA_DIR=$work/data
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
run() {
    local name=$1 expected=$2
    shift 2
    "$telvora" "$@" >"$work/out" 2>"$work/err"
    local code=$?
    [ "$code" -eq "$expected" ] || { fail "$name: exit $code, expected $expected"; cat "$work/out" "$work/err"; }
}
json() { node -e "const v = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8')); process.exit(($2) ? 0 : 1)" "$1"; }
