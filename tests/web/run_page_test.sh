#!/usr/bin/env bash
# CTest's web test: builds the browser version (scripts/build-web.sh) and checks it in
# headless chromium (page_test.js). Exits 77, which CTest reports as skipped, when
# emscripten, chromium or playwright-core are not on this machine; where CI is set, a run
# that cannot play the page fails instead, so that a green CI run has played it.
set -euo pipefail
skip() {
    if [[ -n "${CI:-}" ]]; then
        echo "web test failed: $* (a CI run must play the page)"
        exit 1
    fi
    echo "web test skipped: $*"
    exit 77
}
say() { printf 'web test: %s\n' "$*" >&2; }
say "checking for emscripten, chromium and playwright-core"
source "$(dirname "$0")/browser_tools.sh"

# From here on a failure is the game's, not the machine's. The build says its steps on
# standard error as it goes.
say "building the web version (the first build of the wasm libraries takes minutes, then it is cached)"
site="$("${pk_web_root}/scripts/build-web.sh" | tail -n 1)"
say "playing ${site} in headless chromium"
NODE_PATH="${PK_WEB_NODE_PATH}" node "${pk_web_root}/tests/web/page_test.js" "${site}"
