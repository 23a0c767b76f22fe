# Sourced by test.sh and run.sh: installs the Debian packages and npm modules the build needs.
telvoraPackages=(cmake g++ ninja-build pkg-config libicu-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev emscripten clang-14 libclang-rt-14-dev libbrotli-dev libcpp-httplib-dev libsqlite3-dev
  clang-format chromium tzdata poppler-utils)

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
  local manifest
  for manifest in $(find . -name package.json -not -path '*/node_modules/*' | sort); do
    local dir
    dir=$(dirname "$manifest")
    if [ -f "$dir/package-lock.json" ]; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  done
}
