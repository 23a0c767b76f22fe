# Sourced by test.sh and run.sh: installs the Debian packages and npm modules the build needs.
telvoraPackages=(cmake g++ ninja-build pkg-config libicu-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev emscripten clang-14 libclang-rt-14-dev libbrotli-dev libcpp-httplib-dev libsqlite3-dev
  clang-format chromium tzdata poppler-utils
  g++-mingw-w64-x86-64-posix wine wine64 nsis curl ca-certificates xz-utils zip)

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

ensureDependencies() {
  local missing=()
  for pkg in "${telvoraPackages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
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
  local manifest
  for manifest in $(find . -name package.json -not -path '*/node_modules/*' | sort); do
    local dir
    dir=$(dirname "$manifest")
    if [ -f "$dir/package-lock.json" ]; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  done
}
