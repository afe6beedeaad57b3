#!/usr/bin/env bash
# The README's command lines that can run inside the suite, run as written from the source
# folder with their /tmp paths moved into a folder of the test's own: `./run.sh --help`
# (which installs what is missing, builds the release game and hands it the argument) and the
# screenshot example on an X server of the test's own. The headless example is run by
# tests/app/headless_run_test.cpp, the fuzzers by the fuzz tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -z "${xvfb}" ]] || kill "${xvfb}" 2>/dev/null || true
    rm -rf "${tmp}"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first `...` span in the README that begins with $1, its /tmp/ paths moved.
example() {
    local line
    line="$(grep -o "\`$1[^\`]*\`" README.md | head -n 1 | tr -d '`')"
    [[ -n "${line}" ]] || fail "no example beginning with $1 in the README"
    echo "${line//\/tmp\//${tmp}/}"
}

help="$(example './run.sh --help')"
echo "running: ${help}"
# Its build's progress shows as it goes.
eval "${help}" 2>&1 | tee "${tmp}/help.txt" || fail "${help} failed"
grep -q -- "--headless \[--size WxH\]" "${tmp}/help.txt" ||
    fail "the usage leaves --size out of the headless run"

shot="$(example './run.sh --screenshot')"
png="$(awk '{ for (i = 1; i < NF; ++i) if ($i == "--screenshot") print $(i + 1) }' <<<"${shot}")"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"${tmp}/display" 2>"${tmp}/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s "${tmp}/display" ]] && break; sleep 0.1; done
[[ -s "${tmp}/display" ]] || { cat "${tmp}/xvfb.log"; fail "Xvfb did not start"; }
echo "running on :$(cat "${tmp}/display"): ${shot}"
# It writes the picture and exits by itself; the timeout only bounds a game that does not.
DISPLAY=":$(cat "${tmp}/display")" timeout 120 bash -c "${shot}" >"${tmp}/shot.txt" 2>&1 ||
    { cat "${tmp}/shot.txt"; fail "${shot} did not write its picture and exit"; }
[[ -s "${png}" ]] || fail "no picture at ${png}"
colours="$(convert "${png}" -format %k info:)"
size="$(convert "${png}" -format %wx%h info:)"
echo "the screenshot is ${size} with ${colours} colours"
((colours > 100)) || fail "the screenshot has only ${colours} colours: no map drawn"
echo "the README's examples ran as written"
