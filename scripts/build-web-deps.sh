#!/usr/bin/env bash
# Builds the game's libraries (SDL2 and its image/mixer/ttf companions, FreeType, HarfBuzz,
# libpng, zlib, Box2D, SQLite) for WebAssembly from Debian's source packages with Debian's
# emscripten, into one cached static prefix. The prefix path is the last line on stdout.
#
#   scripts/build-web-deps.sh            build (or reuse) the prefix, print its path
#   scripts/build-web-deps.sh --probe    also build and run scripts/web/probe under node
#
# PIPKIN_WEB_DEPS overrides the cache root (default /var/cache/pipkin-play/web-deps).
# The prefix is named after a hash of this script, the build helpers in scripts/web/ (not the
# probe) and the emscripten package version, so editing any of them gives a fresh build and
# an unchanged tree reuses the old one without touching anything.
set -euo pipefail

SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SCRIPT_PATH="${SCRIPT_DIR}/$(basename "${BASH_SOURCE[0]}")"
HELPER_DIR="${SCRIPT_DIR}/web"
CACHE_ROOT="$(realpath -m "${PIPKIN_WEB_DEPS:-/var/cache/pipkin-play/web-deps}")"
JOBS="$(nproc 2>/dev/null || echo 2)"
readonly SCRIPT_DIR SCRIPT_PATH HELPER_DIR CACHE_ROOT JOBS

# Debian source packages; each is unpacked under its own name in the work dir.
readonly SOURCE_PACKAGES=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image
                          libsdl2-mixer libsdl2-ttf box2d sqlite3)
readonly BUILD_PACKAGES=(emscripten nodejs cmake make gcc dpkg-dev xz-utils tcl)
readonly PROBE_PACKAGES=(fonts-noto-core)
readonly PROBE_FONT=/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf

say() { printf 'web-deps: %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

usage() {
    sed -n '2,12p' "${SCRIPT_PATH}" | sed 's/^# \{0,1\}//' >&2
}

# --- host tools -------------------------------------------------------------------------

is_installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

# Installs the packages that are missing; silent when all are present.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        is_installed "${pkg}" || missing+=("${pkg}")
    done
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    local log
    log="$(mktemp)"
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >"${log}" 2>&1; then
        # A fresh machine may have no package lists yet.
        apt-get update -qq >>"${log}" 2>&1 || true
        if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"${log}" 2>&1; then
            tail -n 20 "${log}" >&2
            rm -f "${log}"
            die "apt-get install ${missing[*]} failed"
        fi
    fi
    rm -f "${log}"
}

# The mirror that serves bookworm main as binary packages, taken from the apt sources so the
# source entry points at the same place (deb822 *.sources first, then one-line lists).
bookworm_mirror() {
    local f uri
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "${f}" ]] || continue
        uri="$(awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ &&
                    comps ~ /(^| )main( |$)/ && uri != "" && !found) { print uri; found = 1 }
                types = suites = comps = uri = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^Types:/      { sub(/^Types:[ \t]*/, "");      types = $0 }
            /^Suites:/     { sub(/^Suites:[ \t]*/, "");     suites = $0 }
            /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
            /^URIs:/       { uri = $2 }
            END { flush() }' "${f}")"
        [[ -n "${uri}" ]] && { echo "${uri}"; return; }
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "${f}" ]] || continue
        uri="$(awk '$1 == "deb" {
                   i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                   if ($(i + 1) == "bookworm") { for (j = i + 2; j <= NF; j++)
                       if ($j == "main") { print $i; exit } } }' "${f}")"
        [[ -n "${uri}" ]] && { echo "${uri}"; return; }
    done
    echo "http://deb.debian.org/debian"
}

# `apt-get source` needs a deb-src entry; add one for bookworm main beside the deb one.
ensure_deb_src() {
    if apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
        return
    fi
    local list=/etc/apt/sources.list.d/pipkin-play-bookworm-src.sources
    if [[ ! -f "${list}" ]]; then
        local mirror
        mirror="$(bookworm_mirror)"
        say "adding a deb-src entry for bookworm main (${mirror})"
        {
            echo "Types: deb-src"
            echo "URIs: ${mirror}"
            echo "Suites: bookworm"
            echo "Components: main"
            if [[ -f /usr/share/keyrings/debian-archive-keyring.gpg ]]; then
                echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
            fi
        } >"${list}"
    fi
    say "apt-get update"
    apt-get update -qq >/dev/null 2>&1 || die "apt-get update failed"
    apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Package: libsdl2$' ||
        die "no source package libsdl2 after adding ${list}"
}

# --- cache key --------------------------------------------------------------------------

deps_hash() {
    {
        echo "emscripten $(dpkg-query -W -f='${Version}' emscripten 2>/dev/null)"
        cd "${SCRIPT_DIR}"
        sha256sum "$(basename "${SCRIPT_PATH}")"
        if [[ -d web ]]; then
            find web -path web/probe -prune -o -type f -print | LC_ALL=C sort |
                while read -r f; do sha256sum "${f}"; done
        fi
    } | sha256sum | cut -c1-16
}

# --- environment every cross build shares -----------------------------------------------

setup_emscripten_env() {
    # emcc's JS optimiser needs Debian's node modules (acorn) ...
    export NODE_PATH=/usr/share/nodejs
    # ... and node 18+ has fetch(), which makes emscripten 3.1.6 output try to fetch its .wasm
    # by URL under node (configure-time try_run, the probe). Keep node on the file loader.
    export NODE_OPTIONS="--no-experimental-fetch"
    # Nothing from the host's pkg-config may leak into a wasm build.
    export PKG_CONFIG_LIBDIR="${PREFIX}/lib/pkgconfig:${PREFIX}/share/pkgconfig"
    export PKG_CONFIG_PATH=""
    unset CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
}

# --- sources ----------------------------------------------------------------------------

# Downloads each source package into the cache (apt skips files it already has there) and
# unpacks it, Debian's patches applied, into the work dir under the package's name.
fetch_sources() {
    local dl="${CACHE_ROOT}/sources" pkg dsc
    mkdir -p "${dl}" "${WORK}/src"
    # apt downloads as the _apt user when it can write the folder; otherwise it warns.
    chown _apt "${dl}" 2>/dev/null || true
    say "fetching Debian sources: ${SOURCE_PACKAGES[*]}"
    for pkg in "${SOURCE_PACKAGES[@]}"; do
        (cd "${dl}" && apt-get source --download-only -qq --only-source "${pkg}") \
            >>"${LOGS}/sources.log" 2>&1 || fail_with_log sources "download of ${pkg}"
        # Asked where the download folder is, apt leaves out the files it already has.
        dsc="$(cd "${WORK}" && apt-get source --print-uris --only-source "${pkg}" 2>/dev/null |
               awk '$2 ~ /\.dsc$/ { print $2; exit }')"
        [[ -n "${dsc}" && -f "${dl}/${dsc}" ]] || die "no .dsc for ${pkg} in ${dl}"
        dpkg-source --no-check -x "${dl}/${dsc}" "${WORK}/src/${pkg}" \
            >>"${LOGS}/sources.log" 2>&1 || fail_with_log sources "unpacking ${pkg}"
    done
}

fail_with_log() {
    say "$2 failed; last lines of ${LOGS}/$1.log:"
    tail -n 40 "${LOGS}/$1.log" >&2 || true
    exit 1
}

# --- one library each -------------------------------------------------------------------

# emcmake cmake with everything pointed at the prefix: static, release, no tests.
cmake_build() {
    local name="$1" src="$2"
    shift 2
    local build="${WORK}/build/${name}"
    emcmake cmake -S "${src}" -B "${build}" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS="-fexceptions" \
        -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" \
        -DCMAKE_INSTALL_PREFIX="${PREFIX}" \
        -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_PREFIX_PATH="${PREFIX}" \
        -DCMAKE_FIND_ROOT_PATH="${PREFIX}" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@"
    cmake --build "${build}" -j "${JOBS}"
    cmake --install "${build}"
}

build_zlib() {
    cd "${WORK}/src/zlib"
    CFLAGS="-O2" emconfigure ./configure --static --prefix="${PREFIX}"
    emmake make -j "${JOBS}" libz.a
    emmake make install
}

build_libpng() {
    cmake_build libpng "${WORK}/src/libpng1.6" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

build_freetype() {
    # No HarfBuzz here: HarfBuzz sits on top of FreeType, not the other way round.
    cmake_build freetype "${WORK}/src/freetype" \
        -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_harfbuzz() {
    cmake_build harfbuzz "${WORK}/src/harfbuzz" \
        -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}

build_sdl2() {
    # No threads: a threaded wasm build needs cross-origin isolation on every page host.
    cmake_build sdl2 "${WORK}/src/libsdl2" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_sdl2_image() {
    # SVG (nanosvg, built in), PNG through libpng, BMP; nothing else the game uses.
    cmake_build sdl2_image "${WORK}/src/libsdl2-image" \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_sdl2_mixer() {
    # WAV and Ogg Vorbis through the built-in stb_vorbis (no libogg/libvorbis).
    cmake_build sdl2_mixer "${WORK}/src/libsdl2-mixer" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
}

build_sdl2_ttf() {
    cmake_build sdl2_ttf "${WORK}/src/libsdl2-ttf" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

build_box2d() {
    cmake_build box2d "${WORK}/src/box2d" \
        -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite3() {
    # The Debian tree is SQLite's full source; its own host build makes the one-file
    # amalgamation (with tclsh), which then compiles for wasm on its own. Single-threaded
    # like the rest of the web build; no loadable extensions in a page.
    cd "${WORK}/src/sqlite3"
    mkdir -p host
    cd host
    CC=gcc ../configure --disable-tcl --disable-readline >/dev/null
    make sqlite3.c sqlite3.h
    emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c sqlite3.c -o sqlite3.o
    emar rcs libsqlite3.a sqlite3.o
    install -D -m 644 libsqlite3.a "${PREFIX}/lib/libsqlite3.a"
    install -D -m 644 sqlite3.h "${PREFIX}/include/sqlite3.h"
    install -D -m 644 ../src/sqlite3ext.h "${PREFIX}/include/sqlite3ext.h"
}

# Runs build_<name> with its output in logs/<name>.log; reports how long it took.
step() {
    local name="$1" start=${SECONDS}
    say "building ${name}"
    # Started on its own (not as the condition of the if below), so errexit holds inside the
    # build function: bash ignores it in anything run as part of an if, && or ||.
    ("build_${name}") >"${LOGS}/${name}.log" 2>&1 &
    if ! wait $!; then
        say "${name} failed after $((SECONDS - start)) s; last lines of ${LOGS}/${name}.log:"
        tail -n 40 "${LOGS}/${name}.log" >&2
        return 1
    fi
    say "${name} done ($((SECONDS - start)) s)"
}

# Chains of steps run side by side, each in its own process group so that a failure (or an
# interrupt) can stop the others with everything they started.
CHAIN_PIDS=()

# Runs a chain of steps in the background; a failed step stops the rest of its chain.
chain() {
    set -m
    # No `|| exit` here: step must not run as part of a condition, or errexit would be off
    # inside the build functions too. A failed step ends the subshell through errexit.
    (set +m; for name in "$@"; do step "${name}"; done) &
    CHAIN_PIDS+=($!)
    set +m
}

stop_chains() {
    local pid
    for pid in "${CHAIN_PIDS[@]}"; do
        kill -TERM -- "-${pid}" 2>/dev/null || true
    done
    CHAIN_PIDS=()
}

# Waits for every chain; the first one that fails stops the rest and the build.
wait_chains() {
    local finished pid rest
    while ((${#CHAIN_PIDS[@]})); do
        if ! wait -n -p finished "${CHAIN_PIDS[@]}"; then
            stop_chains
            die "build failed; the logs are in ${LOGS}"
        fi
        rest=()
        for pid in "${CHAIN_PIDS[@]}"; do
            [[ "${pid}" == "${finished}" ]] || rest+=("${pid}")
        done
        CHAIN_PIDS=("${rest[@]}")
    done
}

# --- the CMake file a game build includes -----------------------------------------------

write_cmake_file() {
    install -m 644 "${HELPER_DIR}/pipkin-web-deps.cmake" "${HELPER_DIR}/pipkin-web-link.rsp" \
        "${PREFIX}/"
}

check_libraries() {
    local lib
    for lib in SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype harfbuzz png16 z box2d sqlite3; do
        [[ -f "${PREFIX}/lib/lib${lib}.a" ]] || die "missing ${PREFIX}/lib/lib${lib}.a"
    done
}

build_all() {
    say "cold build into ${PREFIX} (logs in ${LOGS})"
    local start=${SECONDS}
    fetch_sources
    # SDL2's configure step dominates; the other chains run beside it.
    chain sdl2
    chain zlib libpng freetype harfbuzz
    chain box2d sqlite3
    wait_chains
    chain sdl2_image
    chain sdl2_mixer
    chain sdl2_ttf
    wait_chains
    check_libraries
    write_cmake_file
    say "built in $((SECONDS - start)) s"
}

# --- probe ------------------------------------------------------------------------------

run_probe() {
    ensure_packages "${PROBE_PACKAGES[@]}"
    [[ -f "${PROBE_FONT}" ]] || die "no ${PROBE_FONT}"
    local out="${PROBE_OUT:-$(mktemp -d)}" lib="${PREFIX}/lib" probe="${HELPER_DIR}/probe"
    mkdir -p "${out}"
    say "building probe in ${out}"
    # The plain em++ line a game build mirrors (pipkin-web-deps.cmake carries the same flags).
    # Every library by its full path: -lSDL2_mixer would make emcc switch to its download ports.
    em++ -std=c++20 -O2 -fexceptions -Wall -Wextra -Wpedantic -Werror \
        -I"${PREFIX}/include" "${probe}/probe.cpp" \
        "${lib}/libSDL2_ttf.a" "${lib}/libSDL2_image.a" "${lib}/libSDL2_mixer.a" \
        "${lib}/libharfbuzz.a" "${lib}/libfreetype.a" "${lib}/libpng16.a" "${lib}/libz.a" \
        "${lib}/libSDL2.a" "${lib}/libbox2d.a" "${lib}/libsqlite3.a" \
        -fexceptions -sALLOW_MEMORY_GROWTH=1 \
        "@${PREFIX}/pipkin-web-link.rsp" \
        --embed-file "${PROBE_FONT}@/fonts/NotoSansHebrew-Regular.ttf" \
        -o "${out}/probe.js"
    say "probe under plain node (no audio output there)"
    run_probe_js "${out}"
    say "probe under node with a Web Audio stand-in"
    run_probe_js "${out}" --require "${probe}/node-web-audio.js"

    say "building probe through pipkin-web-deps.cmake"
    if ! { emcmake cmake -S "${probe}" -B "${out}/cmake" -DCMAKE_BUILD_TYPE=Release \
               -DPIPKIN_WEB_DEPS_PREFIX="${PREFIX}" -DPROBE_FONT="${PROBE_FONT}" &&
           cmake --build "${out}/cmake" -j "${JOBS}"; } >"${out}/cmake.log" 2>&1; then
        tail -n 40 "${out}/cmake.log" >&2
        die "probe CMake build failed"
    fi
    say "CMake-built probe under node with a Web Audio stand-in"
    run_probe_js "${out}/cmake" --require "${probe}/node-web-audio.js"
    # A failed probe leaves its folder (named above) to look into; PROBE_OUT keeps it anyway.
    [[ -n "${PROBE_OUT:-}" ]] || rm -rf "${out}"
}

# Runs <dir>/probe.js under node and shows what it printed. Output goes through a file: node
# drops pending pipe writes when the program exits, and on an uncaught JS error it prints the
# offending source line, which is the whole minified file, so long lines are cut.
run_probe_js() {
    local dir="$1" rc=0
    shift
    (cd "${dir}" && node --no-experimental-fetch "$@" probe.js) >"${dir}/probe.log" 2>&1 || rc=$?
    awk '{ if (length($0) > 300) print substr($0, 1, 100) " [...]"; else print }' \
        "${dir}/probe.log" >&2
    ((rc == 0)) || die "probe failed (exit ${rc})"
}

# --- main -------------------------------------------------------------------------------

main() {
    trap stop_chains EXIT
    trap 'stop_chains; exit 130' INT TERM
    local probe=0
    while (($#)); do
        case "$1" in
            --probe) probe=1 ;;
            -h | --help) usage; exit 0 ;;
            *) usage; die "unknown argument $1" ;;
        esac
        shift
    done
    [[ ${EUID} -eq 0 ]] || die "run as root (installs packages, writes ${CACHE_ROOT})"

    ensure_packages "${BUILD_PACKAGES[@]}"
    PREFIX="${CACHE_ROOT}/$(deps_hash)"
    LOGS="${PREFIX}/logs"
    WORK="${CACHE_ROOT}/work-$(basename "${PREFIX}")"
    setup_emscripten_env

    if [[ ! -f "${PREFIX}/.complete" ]]; then
        mkdir -p "${CACHE_ROOT}"
        exec 9>"${CACHE_ROOT}/.lock"
        flock 9
        # Another run may have finished the same build while this one waited.
        if [[ ! -f "${PREFIX}/.complete" ]]; then
            ensure_deb_src
            rm -rf "${PREFIX}" "${WORK}"
            mkdir -p "${LOGS}" "${WORK}"
            build_all
            rm -rf "${WORK}"
            touch "${PREFIX}/.complete"
        fi
        flock -u 9
    fi

    if ((probe)); then run_probe; fi
    echo "${PREFIX}"
}

main "$@"
