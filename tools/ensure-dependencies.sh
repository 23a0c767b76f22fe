# Sourced by test.sh and run.sh: installs the Debian packages and npm modules the build needs.
# What building and running the application needs (Chromium draws its window and its PDF reports).
telvoraAppPackages=(cmake g++ ninja-build pkg-config libicu-dev nlohmann-json3-dev emscripten
  libbrotli-dev libcpp-httplib-dev libsqlite3-dev libpq-dev chromium tzdata)
# What the suites, benchmarks, fuzzers and the Windows cross build add.
telvoraTestPackages=(libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev clang-format
  poppler-utils postgresql make bzip2 g++-mingw-w64-x86-64-posix wine wine64 nsis curl ca-certificates xz-utils zip)

# Vite and Vitest need Node.js 20.19 or later, and Debian 12 ships 18: an official build from the
# npm registry (pinned; npm checks its integrity) then stands in, kept in the user's cache.
ensureRecentNode() {
  if node -e 'const [a, b] = process.versions.node.split(".").map(Number);
    process.exit(a > 22 || (a === 22 && b >= 12) || a === 21 || (a === 20 && b >= 19) ? 0 : 1)' \
    2>/dev/null; then
    return
  fi
  local arch
  case "$(uname -m)" in
    x86_64) arch=x64 ;;
    aarch64) arch=arm64 ;;
    *) echo "Node.js 20.19 or later is needed; please install it." >&2; return 1 ;;
  esac
  local prefix="${XDG_CACHE_HOME:-$HOME/.cache}/telvora-vuze/node"
  local bin="$prefix/node_modules/node-linux-$arch/bin"
  if [ ! -x "$bin/node" ]; then
    echo "== installing Node.js 22 from the npm registry (this machine's is older than 20.19)"
    npm install --no-save --no-audit --no-fund --loglevel=error --prefix "$prefix" \
      "node-linux-$arch@22.24.0"
  fi
  export PATH="$bin:$PATH"
}

# Runs `npm ci` in DIR only when its lock file differs from the one last installed there.
ensureNodeModules() {
  local dir=$1 stamp="$1/node_modules/.telvora-installed-lock"
  if [ -f "$stamp" ] && cmp -s "$dir/package-lock.json" "$stamp"; then
    return
  fi
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$dir/package-lock.json" "$stamp"
}

# `ensureDependencies app`: what the application needs; `ensureDependencies` alone: everything.
ensureDependencies() {
  local packages=("${telvoraAppPackages[@]}")
  [ "${1:-all}" = app ] || packages+=("${telvoraTestPackages[@]}")
  # One query for them all, a second start must stay quick; it fails when one is missing.
  local installed missing=()
  installed=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
    awk '$1 == "ii" { printf "%s ", $2 }' || true) "
  for pkg in "${packages[@]}"; do
    [[ "$installed" == *" $pkg "* ]] || missing+=("$pkg")
  done
  # Node may come from elsewhere than Debian (it bundles npm then): ask for the commands.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  ensureRecentNode
  if [ "${1:-all}" = app ]; then
    ensureNodeModules ui
    return
  fi
  local manifest
  for manifest in $(find . -name package.json -not -path '*/node_modules/*' | sort); do
    local dir
    dir=$(dirname "$manifest")
    [ -f "$dir/package-lock.json" ] && ensureNodeModules "$dir"
  done
}
