# Installs the Debian packages the build, the tests and the program need,
# when they are missing. Sourced by test.sh and run.sh.
XESTION_PACKAGES=(cmake g++ make pkg-config
  qt6-base-dev qt6-charts-dev libqt6sql6-sqlite qt6-translations-l10n qt6-qpa-plugins
  libsqlite3-dev libgl-dev libqt6opengl6-dev libxkbcommon-dev libvulkan-dev libbenchmark-dev poppler-utils)

install_missing_packages() {
  local missing=() p
  for p in "${XESTION_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# build_project DIR [TARGET...]: configures DIR and builds the named targets,
# or everything when none is named.
build_project() {
  local build_dir="$1" targets=()
  shift
  (($#)) && targets=(--target "$@")
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}
