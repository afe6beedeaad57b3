#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libvorbis-dev libogg-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev libx11-dev libxdamage-dev
  fonts-noto-core fonts-noto-cjk fontconfig
  xvfb xauth xdotool sox imagemagick librsvg2-bin python3
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
  # The browser test: the web build and its libraries' build from Debian's sources, the
  # page played in Debian's chromium, npm for playwright-core.
  emscripten nodejs dpkg-dev xz-utils tcl fonttools chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node.js from elsewhere brings its own npm, and Debian's npm package conflicts with it.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another apt-get or dpkg may hold the package database, as unattended upgrades do at a fresh
# machine's boot: wait for it (apt-get waits for dpkg's lock itself, but not for the lists').
readonly LOCK_WAIT=600
readonly APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
                    /var/cache/apt/archives/lock)

# The process that holds one of the package database's locks, if any, from /proc/locks.
lock_holder() {
  local lock inode pid
  for lock in "${APT_LOCKS[@]}"; do
    inode="$(stat -c %i "$lock" 2>/dev/null)" || continue
    pid="$(awk -v inode="$inode" '$2 != "->" { split($6, at, ":"); if (at[3] == inode) { print $5; exit } }' /proc/locks)"
    [ -n "$pid" ] && { echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo process) (pid $pid)"; return; }
  done
  return 0
}

apt_get() {
  local deadline=$((SECONDS + LOCK_WAIT)) holder said=""
  while holder="$(lock_holder)" && [ -n "$holder" ]; do
    if [ -z "$said" ]; then
      echo "install-deps: waiting for $holder to release the package database (up to $((LOCK_WAIT / 60)) minutes)" >&2
      said=1
    fi
    [ $SECONDS -lt $deadline ] || { echo "install-deps: $holder still holds the package database" >&2; exit 1; }
    sleep 1
  done
  $SUDO apt-get -o DPkg::Lock::Timeout=$((deadline - SECONDS)) "$@"
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
