# Sourced: a private PostgreSQL server for the suites, in a folder of its own on a loopback
# port, run by an unprivileged account when the suites run as root. After startPrivatePostgres:
#   TELVORA_TEST_PG_URL    the suites' login (may create databases and roles)
#   TELVORA_TEST_PG_PORT   its port; TELVORA_TEST_PG_CTL  "start" or "stop" it again
# stopPrivatePostgres stops it and removes its folder.

privatePostgresBin() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$dir/initdb" ] || { echo "PostgreSQL's server programs are not installed." >&2; return 1; }
  echo "$dir"
}

# Runs a command as the server's account.
asPostgresOwner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u telvora-postgres -- "$@"
  else
    "$@"
  fi
}

startPrivatePostgres() {
  local bin
  bin=$(privatePostgresBin) || return 1
  if [ "$(id -u)" -eq 0 ] && ! id telvora-postgres >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin telvora-postgres
  fi
  TELVORA_TEST_PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/telvora-postgres-XXXXXX")
  chmod 755 "$TELVORA_TEST_PG_DIR"
  local password
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  printf '%s\n' "$password" >"$TELVORA_TEST_PG_DIR/password"
  [ "$(id -u)" -ne 0 ] || chown -R telvora-postgres "$TELVORA_TEST_PG_DIR"
  asPostgresOwner "$bin/initdb" -D "$TELVORA_TEST_PG_DIR/data" -U telvora_suites \
    --pwfile="$TELVORA_TEST_PG_DIR/password" --auth-host=scram-sha-256 --auth-local=trust \
    --encoding=UTF8 --locale=C.UTF-8 >"$TELVORA_TEST_PG_DIR/initdb.log" 2>&1 ||
    { cat "$TELVORA_TEST_PG_DIR/initdb.log" >&2; return 1; }
  local port
  for port in $(seq 55432 55532); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    TELVORA_TEST_PG_PORT=$port
    break
  done
  TELVORA_TEST_PG_CTL="$TELVORA_TEST_PG_DIR/ctl.sh"
  cat >"$TELVORA_TEST_PG_CTL" <<CTL
#!/usr/bin/env bash
# start | stop: the suites' private server
set -e
run() { if [ "\$(id -u)" -eq 0 ]; then runuser -u telvora-postgres -- "\$@"; else "\$@"; fi; }
case "\$1" in
  start) run "$bin/pg_ctl" -D "$TELVORA_TEST_PG_DIR/data" -l "$TELVORA_TEST_PG_DIR/server.log" -w \
    -o "-p $TELVORA_TEST_PG_PORT -c listen_addresses=127.0.0.1 -k $TELVORA_TEST_PG_DIR -c max_connections=200" start >/dev/null ;;
  stop) run "$bin/pg_ctl" -D "$TELVORA_TEST_PG_DIR/data" -m fast -w stop >/dev/null ;;
esac
CTL
  chmod 755 "$TELVORA_TEST_PG_CTL"
  "$TELVORA_TEST_PG_CTL" start || { cat "$TELVORA_TEST_PG_DIR/server.log" >&2; return 1; }
  TELVORA_TEST_PG_URL="postgresql://telvora_suites:$password@127.0.0.1:$TELVORA_TEST_PG_PORT/postgres"
  export TELVORA_TEST_PG_URL TELVORA_TEST_PG_PORT TELVORA_TEST_PG_CTL TELVORA_TEST_PG_DIR
  echo "private PostgreSQL on 127.0.0.1:$TELVORA_TEST_PG_PORT ($TELVORA_TEST_PG_DIR)"
}

stopPrivatePostgres() {
  [ -n "${TELVORA_TEST_PG_DIR:-}" ] || return 0
  "$TELVORA_TEST_PG_CTL" stop 2>/dev/null || true
  rm -rf "$TELVORA_TEST_PG_DIR"
  unset TELVORA_TEST_PG_DIR
}
