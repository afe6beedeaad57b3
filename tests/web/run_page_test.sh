#!/usr/bin/env bash
# CTest's web test: builds the browser version (scripts/build-web.sh) and checks it in
# headless chromium (page_test.js). Exits 77, which CTest reports as skipped, when
# emscripten, chromium or playwright-core cannot be installed on this machine.
set -euo pipefail
skip() {
    echo "web test skipped: $*"
    exit 77
}
source "$(dirname "$0")/browser_tools.sh"

# From here on a failure is the game's, not the machine's.
site="$("${pk_web_root}/scripts/build-web.sh" | tail -n 1)"
NODE_PATH="${PK_WEB_NODE_PATH}" node "${pk_web_root}/tests/web/page_test.js" "${site}"
