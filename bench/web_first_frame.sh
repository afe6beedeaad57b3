#!/usr/bin/env bash
# Builds the web version and measures it: sizes of what is served (raw and gzipped) and the
# time to the first drawn frame in headless chromium (web_first_frame.js).
#
#   bench/web_first_frame.sh [RUNS]
set -euo pipefail
skip() {
    echo "web_first_frame: cannot run here: $*" >&2
    exit 1
}
source "$(dirname "$0")/../tests/web/browser_tools.sh"
site="$("${pk_web_root}/scripts/build-web.sh" | tail -n 1)"
NODE_PATH="${PK_WEB_NODE_PATH}" node "${pk_web_root}/bench/web_first_frame.js" "${site}" "${1:-5}"
