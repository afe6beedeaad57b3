# Sourced by the web test and the first-frame benchmark: checks for what driving the page in
# headless chromium needs (emscripten, chromium and npm from scripts/install-deps.sh),
# installs playwright-core with npm into build/web-test and sets PK_WEB_NODE_PATH. Calls skip
# (defined by the caller) with a reason when this machine does not have them.
pk_web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
pk_web_modules="${PK_WEB_TEST_MODULES:-${pk_web_root}/build/web-test}"
# The newest that runs on Debian bookworm's Node.js 18 (1.62 and later need Node.js 20).
readonly PK_PLAYWRIGHT=playwright-core@1.61.1

pk_installed() { [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]; }

for pk_package in emscripten chromium; do
    pk_installed "${pk_package}" || skip "${pk_package} is not installed (scripts/install-deps.sh installs it)"
done
command -v npm >/dev/null || skip "no npm (scripts/install-deps.sh installs it)"
# Another version left there by an earlier checkout is replaced.
if ! grep -qs "\"version\": \"${PK_PLAYWRIGHT#*@}\"" "${pk_web_modules}/node_modules/playwright-core/package.json"; then
    mkdir -p "${pk_web_modules}"
    npm install --prefix "${pk_web_modules}" --no-audit --no-fund --loglevel=error "${PK_PLAYWRIGHT}" \
        >"${pk_web_modules}/npm.log" 2>&1 ||
        skip "npm cannot install ${PK_PLAYWRIGHT}: $(grep -m 1 'npm ERR!' "${pk_web_modules}/npm.log")"
fi
PK_WEB_NODE_PATH="${pk_web_modules}/node_modules"
