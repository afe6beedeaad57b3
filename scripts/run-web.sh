#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and serves it on 127.0.0.1 for a phone or
# tablet on this machine, or a browser beside it. The folder served, build/web/site, can be
# copied to any static web host as it is.
#
#   ./run.sh --web [PORT]        (PIPKIN_WEB_PORT also sets the port; default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-${PIPKIN_WEB_PORT:-8080}}"
site="$(scripts/build-web.sh | tail -n 1)"
echo "Pipkin Play on the web: http://127.0.0.1:${port}/  (serving ${site}; Ctrl-C stops)"
# Debian's python3, whatever a version manager puts first on PATH.
exec /usr/bin/python3 -m http.server "${port}" --bind 127.0.0.1 --directory "${site}"
