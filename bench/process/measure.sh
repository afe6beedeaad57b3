#!/usr/bin/env bash
# Whole-process costs of pipkin-play next to a bare SDL2 window (bare-sdl-window: one
# texture at 60 frames per second), each in turn on a private Xvfb display: time to the
# first drawn frame, PSS after 10 s (/proc/PID/smaps_rollup), and CPU over 10 s on a still
# screen (WindowDemo) and on an animated one (IntroScene); then the ratios.
# usage: bench/process/measure.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
game="${build}/app/pipkin-play"
bare="${build}/bench/process/bare-sdl-window"
if [[ ! -x "${game}" || ! -x "${bare}" ]]; then
    echo "measure: build first: cmake --build ${build} --target pipkin-play bare-sdl-window" >&2
    exit 2
fi
command -v Xvfb >/dev/null || { echo "measure: Xvfb is not installed" >&2; exit 2; }

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -n "${xvfb}" ]] && kill "${xvfb}" 2>/dev/null
    rm -rf "${work}"
}
trap cleanup EXIT

# A display number nobody holds; a server that exits lost a race for it.
display=""
for n in $(seq 120 180); do
    [[ -e "/tmp/.X${n}-lock" || -e "/tmp/.X11-unix/X${n}" ]] && continue
    Xvfb ":${n}" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -e "/tmp/.X11-unix/X${n}" ]] && break
        kill -0 "${xvfb}" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -e "/tmp/.X11-unix/X${n}" ]] && kill -0 "${xvfb}" 2>/dev/null; then
        display=":${n}"
        break
    fi
    xvfb=""
done
[[ -n "${display}" ]] || { echo "measure: no free display for Xvfb" >&2; exit 1; }

clock_ticks="$(getconf CLK_TCK)"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# utime + stime of every thread; the fields after the command name, which may hold spaces.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# The same for the threads of Mesa's software rasteriser (llvmpipe), which draws for the
# GL renderer under Xvfb: what a GPU would do on a real device.
raster_ticks() {
    local sum=0 task
    for task in /proc/"$1"/task/*; do
        [[ "$(cat "${task}/comm" 2>/dev/null)" == llvmpipe* ]] || continue
        sum=$(( sum + $(sed 's/^.*) //' "${task}/stat" | awk '{print $12 + $13}') ))
    done
    echo "${sum}"
}
pss_kb() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }

# measure LABEL COMMAND...: prints "first_frame_ms pss_kb cpu_percent raster_cpu_percent".
measure() {
    local log="${work}/$1.log"
    shift
    local t0 first="" pid
    t0="$(now_ms)"
    DISPLAY="${display}" "$@" >/dev/null 2>"${log}" &
    pid=$!
    while [[ -z "${first}" ]]; do
        grep -q "first frame drawn" "${log}" && first=$(( $(now_ms) - t0 ))
        if ! kill -0 "${pid}" 2>/dev/null; then
            echo "measure: $* ended early:" >&2
            cat "${log}" >&2
            exit 1
        fi
        (( $(now_ms) - t0 > 30000 )) && { echo "measure: no first frame from $* in 30 s" >&2; exit 1; }
        sleep 0.005
    done
    sleep 2  # start-up work over
    local c0 c1 r0 r1 pss
    c0="$(cpu_ticks "${pid}")"
    r0="$(raster_ticks "${pid}")"
    sleep 10
    c1="$(cpu_ticks "${pid}")"
    r1="$(raster_ticks "${pid}")"
    pss="$(pss_kb "${pid}")"
    kill "${pid}"
    wait "${pid}" 2>/dev/null || true
    awk -v f="${first}" -v p="${pss}" -v d=$(( c1 - c0 )) -v r=$(( r1 - r0 )) -v hz="${clock_ticks}" \
        'BEGIN { printf "%d %d %.1f %.1f\n", f, p, 100 * d / hz / 10, 100 * r / hz / 10 }'
}

data="${work}/data"
echo "measuring on Xvfb ${display}, 10 s each (about a minute)..." >&2
read -r game_first game_pss game_still game_still_raster <<<"$(measure game-still "${game}" --size 1280x800 --data-dir "${data}" --scene WindowDemo)"
read -r _ _ game_moving game_moving_raster <<<"$(measure game-moving "${game}" --size 1280x800 --data-dir "${data}" --scene IntroScene)"
read -r bare_first bare_pss bare_still bare_still_raster <<<"$(measure bare-still "${bare}")"
read -r _ _ bare_moving bare_moving_raster <<<"$(measure bare-moving "${bare}" --animate)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
row() { printf '%-36s %12s %12s %8s\n' "$1" "$2" "$3" "$(ratio "$2" "$3")"; }
printf '%-36s %12s %12s %8s\n' "" "pipkin-play" "bare SDL2" "ratio"
row "first frame (ms)" "${game_first}" "${bare_first}"
row "PSS after 10 s (MB)" "$(mb "${game_pss}")" "$(mb "${bare_pss}")"
row "CPU, still screen (%)" "${game_still}" "${bare_still}"
row "  of which GL rasteriser threads" "${game_still_raster}" "${bare_still_raster}"
row "CPU, animated screen (%)" "${game_moving}" "${bare_moving}"
row "  of which GL rasteriser threads" "${game_moving_raster}" "${bare_moving_raster}"
