#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test.
# Checks with dpkg first, so a second run installs nothing.
# Usage: tools/install-deps.sh [PRESET]; the aarch64 preset also needs the Arm
# cross compiler, qemu-user and the arm64 builds of the libraries it links; the
# web preset needs emscripten, node, chromium and, from the npm registry, the
# version of playwright-core pinned in tools/web/package-lock.json.
set -euo pipefail
preset=${1:-}

packages=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev libx11-dev libpng-dev libdeflate-dev libpango1.0-dev libfontconfig-dev
  fonts-noto-cjk
  xvfb xdotool x11-utils x11-apps python3-xlib imagemagick jwm
  python3 python3-numpy python3-pil lame
  clang libclang-rt-14-dev time
  desktop-file-utils appstream lintian man-db
)
if [[ "$preset" == aarch64 ]]; then
  packages+=(
    g++-aarch64-linux-gnu qemu-user
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
    libpng-dev:arm64 libdeflate-dev:arm64 libpango1.0-dev:arm64 libfontconfig-dev:arm64
  )
fi
if [[ "$preset" == web ]]; then
  packages+=(emscripten nodejs chromium)
  # A node from elsewhere brings its own npm, which Debian's would displace.
  command -v npm >/dev/null || packages+=(npm)
fi

# The browser driver of the page tests, into tools/web/node_modules.
install_web_tools() {
  [[ "$preset" == web ]] || return 0
  local web_tools
  web_tools="$(cd "$(dirname "$0")" && pwd)/web"
  [[ -d "$web_tools/node_modules/playwright-core" ]] && return 0
  echo "Installing playwright-core into $web_tools"
  npm ci --prefix "$web_tools" --no-audit --no-fund
}

# A name without ":arch" means this machine's architecture (or "all"): once a
# second architecture is added, dpkg lists a package once for each.
native=$(dpkg --print-architecture)
installed() {
  local arch=$native
  [[ "$1" == *:* ]] && arch=${1#*:}
  dpkg-query -W -f='${db:Status-Abbrev} ${Architecture}\n' "$1" 2>/dev/null |
    grep -qE "^ii +($arch|all)\$"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  install_web_tools
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [[ "$preset" == aarch64 ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
install_web_tools
