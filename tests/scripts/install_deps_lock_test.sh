#!/usr/bin/env bash
# scripts/install-deps.sh while another process holds dpkg's lock, as unattended upgrades do at
# a fresh machine's boot: it says it waits, waits, and installs once the lock is free. One
# package it needs reads as missing (a stand-in dpkg-query), so that it runs apt-get for real;
# the package is installed already, so nothing on the machine changes.
set -euo pipefail
[[ ${EUID} -eq 0 ]] || { echo "install-deps lock test skipped: apt-get needs root"; exit 77; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "${tmp}"' EXIT

mkdir "${tmp}/bin"
cat >"${tmp}/bin/dpkg-query" <<'SHIM'
#!/bin/sh
for arg; do last=$arg; done
[ "$last" = sox ] && exit 1
exec /usr/bin/dpkg-query "$@"
SHIM
chmod +x "${tmp}/bin/dpkg-query"

readonly HOLD=4
python3 - "${HOLD}" "${tmp}/held" <<'HOLDER' &
import fcntl, os, sys, time
fd = os.open("/var/lib/dpkg/lock-frontend", os.O_RDWR)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(float(sys.argv[1]))
HOLDER
holder=$!
while [[ ! -e "${tmp}/held" ]]; do sleep 0.1; done

status=0
PATH="${tmp}/bin:${PATH}" "${root}/scripts/install-deps.sh" 2>"${tmp}/err" || status=$?
cat "${tmp}/err"
if kill -0 "${holder}" 2>/dev/null; then
    echo "FAIL: install-deps ended while the lock was still held (status ${status})"
    exit 1
fi
((status == 0)) || { echo "FAIL: install-deps exited ${status}"; exit 1; }
grep -q "waiting for python3 (pid ${holder}) to release the package database" "${tmp}/err" ||
    { echo "FAIL: no line saying it waits for the lock"; exit 1; }
echo "install-deps waited for the lock and installed"
