#!/usr/bin/env bash
# Builds the browser version into build/web/site (a folder any static web host can serve):
# the wasm libraries (scripts/build-web-deps.sh, cached), the sounds with the native release
# build, then the web preset. Prints the site folder as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the web build itself needs beyond the library prefix: fonttools for
# cutting the fonts, and the Noto fonts it cuts.
readonly WEB_PACKAGES=(fonttools fonts-noto-core fonts-noto-cjk)

say() { printf 'build-web: %s\n' "$*" >&2; }

missing=()
for pkg in "${WEB_PACKAGES[@]}"; do
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "${pkg}" 2>/dev/null)" == installed ]] || missing+=("${pkg}")
done
if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        { apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }
fi

prefix="$(scripts/build-web-deps.sh | tail -n 1)"

say "sounds (native release build)"
cmake --preset release >/dev/null
cmake --build --preset release --target pk_sounds >/dev/null

say "web build"
cmake --preset web -DPIPKIN_WEB_DEPS_PREFIX="${prefix}" >/dev/null
# The build's progress goes to standard error, so that the site folder stays the last line.
cmake --build --preset web >&2
echo "$(pwd)/build/web/site"
