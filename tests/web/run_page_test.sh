#!/usr/bin/env bash
# CTest's web test: builds the browser version (scripts/build-web.sh) and checks it in
# headless chromium (page_test.js). Exits 77, which CTest reports as skipped, when
# emscripten, chromium or playwright-core cannot be installed on this machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
modules="${PK_WEB_TEST_MODULES:-${root}/build/web-test}"
readonly PLAYWRIGHT=playwright-core@1.66.1

skip() {
    echo "web test skipped: $*"
    exit 77
}

installed() { [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]; }

ensure_package() {
    installed "$1" && return 0
    [[ ${EUID} -eq 0 ]] || skip "$1 is not installed and installing needs root"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1 ||
        { apt-get update -qq >/dev/null 2>&1 && apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1; } ||
        skip "apt-get cannot install $1"
}

ensure_package emscripten
ensure_package chromium
command -v npm >/dev/null || skip "no npm"
if [[ ! -f "${modules}/node_modules/playwright-core/package.json" ]]; then
    mkdir -p "${modules}"
    npm install --prefix "${modules}" --no-audit --no-fund --silent "${PLAYWRIGHT}" >/dev/null 2>&1 ||
        skip "npm cannot install ${PLAYWRIGHT}"
fi

# From here on a failure is the game's, not the machine's.
site="$("${root}/scripts/build-web.sh" | tail -n 1)"
NODE_PATH="${modules}/node_modules" node "${root}/tests/web/page_test.js" "${site}"
