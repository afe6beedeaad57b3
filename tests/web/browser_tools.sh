# Sourced by the web test and the first-frame benchmark: installs what driving the page in
# headless chromium needs (emscripten and chromium with apt-get, playwright-core with npm
# into build/web-test) and sets PK_WEB_NODE_PATH. Calls skip (defined by the caller) with a
# reason when this machine cannot have them.
pk_web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
pk_web_modules="${PK_WEB_TEST_MODULES:-${pk_web_root}/build/web-test}"
readonly PK_PLAYWRIGHT=playwright-core@1.66.1

pk_installed() { [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]; }

pk_ensure_package() {
    pk_installed "$1" && return 0
    [[ ${EUID} -eq 0 ]] || skip "$1 is not installed and installing needs root"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1 ||
        { apt-get update -qq >/dev/null 2>&1 && apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1; } ||
        skip "apt-get cannot install $1"
}

pk_ensure_package emscripten
pk_ensure_package chromium
command -v npm >/dev/null || skip "no npm"
if [[ ! -f "${pk_web_modules}/node_modules/playwright-core/package.json" ]]; then
    mkdir -p "${pk_web_modules}"
    npm install --prefix "${pk_web_modules}" --no-audit --no-fund --silent "${PK_PLAYWRIGHT}" >/dev/null 2>&1 ||
        skip "npm cannot install ${PK_PLAYWRIGHT}"
fi
PK_WEB_NODE_PATH="${pk_web_modules}/node_modules"
