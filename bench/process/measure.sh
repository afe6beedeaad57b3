#!/usr/bin/env bash
# Whole-process costs of pipkin-play beside a bare SDL2 window (bare-sdl-window: one texture
# at 60 frames a second), on Xvfb with software GL. Each pair runs at the same moment on two
# displays of its own, so that both meet the same load, and its frames are seen on the screen
# (screen-watch: the X server's damage reports), not taken from the game's word:
#   the default start: time to the intro's first frame, CPU of the intro, PSS, the longest
#   wait for a frame while the intro gives way to the map, CPU and PSS of the map; then a
#   real click on the map's first game button: CPU of Game 1 standing idle;
#   the parents' page standing still: CPU;
#   Game 1 under 200 taps (real clicks): CPU and frames a second; the soup's second broth
#   pouring over a full pot (its full-run script): CPU and frames a second;
# then the installed size, the browser download (when build/web/site is there) and the cost of
# a Game 1 frame with 200 shapes alive, headless (bench/game1_bench). A table at the end.
# usage: bench/process/measure.sh [BUILD_DIR]     (default build/release; builds what it runs)
#   RUNS=N           runs of each measure (default 3), shown as ranges
#   PK_DISPLAYS="A B" the two X display numbers to use (default: the first two free from 120)
#   PK_KEEP=DIR      keeps the programs' logs and frame lists there
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
runs="${RUNS:-3}"
game="${build}/app/pipkin-play"
bare="${build}/bench/process/bare-sdl-window"
watch="${build}/bench/process/screen-watch"
# What it measures is built first (the release preset configured when it is not yet).
if [[ "${build}" == build/release && ! -f build/release/CMakeCache.txt ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "${build}" --target pipkin-play bare-sdl-window screen-watch game1_bench
for tool in Xvfb xdotool; do
    command -v "${tool}" >/dev/null || { echo "measure: ${tool} is not installed" >&2; exit 2; }
done

work="$(mktemp -d)"
servers=()
cleanup() {
    local pid
    for pid in $(jobs -p); do kill "${pid}" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do kill "${pid}" 2>/dev/null || true; done
    if [[ -n "${PK_KEEP:-}" ]]; then mkdir -p "${PK_KEEP}" && cp -r "${work}"/. "${PK_KEEP}"/; fi
    rm -rf "${work}"
}
trap cleanup EXIT

# Starts Xvfb on display number $1; false when it cannot be had. Without -noreset the server
# resets when its last client leaves, and a program started in that moment loses it.
start_xvfb() {
    local n="$1" pid
    [[ -e "/tmp/.X${n}-lock" || -e "/tmp/.X11-unix/X${n}" ]] && return 1
    Xvfb ":${n}" -screen 0 1280x800x24 -nolisten tcp -noreset >>"${work}/xvfb-${n}.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [[ -e "/tmp/.X11-unix/X${n}" ]] && break
        kill -0 "${pid}" 2>/dev/null || return 1
        sleep 0.05
    done
    [[ -e "/tmp/.X11-unix/X${n}" ]] || { kill "${pid}"; return 1; }
    servers+=("${pid}")
}
displays=()
if [[ -n "${PK_DISPLAYS:-}" ]]; then
    for n in ${PK_DISPLAYS}; do
        start_xvfb "${n}" || { echo "measure: display :${n} is taken" >&2; exit 1; }
        displays+=("${n}")
    done
else
    for n in $(seq 120 180); do
        (( ${#displays[@]} == 2 )) && break
        start_xvfb "${n}" && displays+=("${n}")
    done
fi
(( ${#displays[@]} == 2 )) || { echo "measure: two displays are needed" >&2; exit 1; }
game_display=":${displays[0]}"
bare_display=":${displays[1]}"

clock_ticks="$(getconf CLK_TCK)"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# utime + stime of every thread; the fields after the command name, which may hold spaces.
# A program that has ended reads as nothing, and that run's figure is left out of the table.
cpu_ticks() { { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null || true; } | awk '{print $12 + $13}'; }
pss_kb() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || true; }
percent() { awk -v d="$1" -v s="$2" -v hz="${clock_ticks}" 'BEGIN { printf "%.1f", 100 * d / hz / s }'; }

# launch NAME DISPLAY COMMAND...: starts COMMAND under screen-watch; sets pid_NAME.
launch() {
    local name="$1" display="$2"
    shift 2
    # The last run's frame list names the last run's pid, long gone: it must not be read.
    rm -f "${work}/${name}.frames"
    DISPLAY="${display}" "${watch}" "${work}/${name}.frames" -- "$@" 2>"${work}/${name}.log" &
    local pid=""
    for _ in $(seq 200); do
        pid="$(awk '/^pid/ {print $2}' "${work}/${name}.frames" 2>/dev/null || true)"
        [[ -n "${pid}" ]] && break
        sleep 0.01
    done
    [[ -n "${pid}" ]] || { echo "measure: $* did not start" >&2; exit 1; }
    printf -v "pid_${name}" '%s' "${pid}"
}
# stop NAME: ends the program under screen-watch.
stop() {
    local pid="pid_$1"
    kill "${!pid}" 2>/dev/null || true
    sleep 0.3
}
# Waits until SECONDS after t0.
at() { local left; left=$(( t0 + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }') - $(now_ms) )); (( left > 0 )) && sleep "$(awk -v l="${left}" 'BEGIN { print l / 1000 }')"; return 0; }
first_frame() { awk '/^frame/ && $4 == 1 {print int($2); exit}' "${work}/$1.frames"; }
# The longest wait between frames that reached the screen from FROM to TO seconds.
longest_gap() {
    awk -v a="$2" -v b="$3" '/^frame/ { t = $2 / 1000; if (t >= a && t <= b) { if (last != "" && t - last > gap) gap = t - last; last = t } }
        END { printf "%d", gap * 1000 }' "${work}/$1.frames"
}
# The longest wait for a frame from the click at FROM seconds to the last frame that drew most
# of the screen before TO (the launch fades the whole screen and the game's first frame is
# whole; after that a game standing still draws now and then, which is no waiting).
longest_gap_through_change() {
    awk -v a="$2" -v b="$3" '/^frame/ { t = $2 / 1000; if (t >= a && t <= b) { n++; time[n] = t; big[n] = $3 > 500000 } }
        END { last = a; gap = 0; end = 0
              for (i = 1; i <= n; i++) if (big[i]) end = i
              for (i = 1; i <= end; i++) { if (time[i] - last > gap) gap = time[i] - last; last = time[i] }
              printf "%d", gap * 1000 }' "${work}/$1.frames"
}
# CPU of both processes over [FROM, TO] seconds after t0: sets cpu_game and cpu_bare.
cpu_over() {
    at "$1"
    local g0 b0 g1 b1
    g0="$(cpu_ticks "${pid_game}")"
    b0="$(cpu_ticks "${pid_bare}")"
    at "$2"
    g1="$(cpu_ticks "${pid_game}")"
    b1="$(cpu_ticks "${pid_bare}")"
    local seconds
    seconds="$(awk -v a="$1" -v b="$2" 'BEGIN { print b - a }')"
    cpu_game=""
    cpu_bare=""
    if [[ -n "${g0}" && -n "${g1}" ]]; then cpu_game="$(percent $(( g1 - g0 )) "${seconds}")"; fi
    if [[ -n "${b0}" && -n "${b1}" ]]; then cpu_bare="$(percent $(( b1 - b0 )) "${seconds}")"; fi
}

# Frames that reached the screen per second from FROM to TO seconds.
frame_rate() {
    awk -v a="$2" -v b="$3" '/^frame/ { t = $2 / 1000; if (t >= a && t < b) n++ }
        END { printf "%.0f", n / (b - a) }' "${work}/$1.frames"
}
# 200 clicks on the game's display where a child's palm would tap, spread over the play area.
tap_200_times() {
    local i
    for i in $(seq 0 199); do
        DISPLAY="${game_display}" xdotool mousemove $(( 260 + (i * 97) % 760 )) $(( 200 + (i * 53) % 300 )) click 1
        sleep 0.01
    done
}
# Game 1's toy won beforehand (its full-run script, headless), so that the fourth round of
# taps does not leave the game for the play room.
won="${work}/won"
"${game}" --headless --scene MainScene --data-dir "${won}" --script tests/games/scripts/game1_full_run.txt >/dev/null

results="${work}/results"
: >"${results}"
# A figure that could not be taken (its program ended early) is left out, and said so.
record() {
    if [[ -n "$2" ]]; then echo "$1 $2" >>"${results}"; else echo "measure: no $1 in this run" >&2; fi
}

echo "measuring on Xvfb ${game_display} (pipkin-play) and ${bare_display} (bare SDL2), ${runs} runs of 90 s..." >&2
for run in $(seq "${runs}"); do
    data="${work}/data${run}"
    t0="$(now_ms)"
    launch game "${game_display}" "${game}" --size 1280x800 --data-dir "${data}"
    launch bare "${bare_display}" "${bare}" --animate
    cpu_over 2 7
    record intro_cpu "${cpu_game}"; record bare_moving_cpu "${cpu_bare}"
    record start_pss "$(pss_kb "${pid_game}")"; record bare_pss "$(pss_kb "${pid_bare}")"
    cpu_over 11 16
    record map_cpu "${cpu_game}"; record bare_moving_cpu "${cpu_bare}"
    record map_pss "$(pss_kb "${pid_game}")"
    # The map's first game button, where a child's finger would press it.
    click_at="$(awk -v n="$(now_ms)" -v t="${t0}" 'BEGIN { print (n - t) / 1000 }')"
    DISPLAY="${game_display}" xdotool mousemove 240 210 click 1
    cpu_over 22 27
    record game1_cpu "${cpu_game}"; record bare_moving_cpu "${cpu_bare}"
    stop game
    stop bare
    record game_first "$(first_frame game)"; record bare_first "$(first_frame bare)"
    record intro_to_map_gap "$(longest_gap game 7.0 10.0)"
    record bare_gap "$(longest_gap bare 7.0 10.0)"
    record game1_gap "$(longest_gap_through_change game "${click_at}" "$(awk -v c="${click_at}" 'BEGIN { print c + 4 }')")"

    t0="$(now_ms)"
    launch game "${game_display}" "${game}" --size 1280x800 --data-dir "${data}" --scene ForParentsScene
    launch bare "${bare_display}" "${bare}"
    cpu_over 3 8
    record parents_cpu "${cpu_game}"; record bare_still_cpu "${cpu_bare}"
    stop game
    stop bare

    # Game 1 under a child's palm: 200 taps over the play area in about six seconds.
    t0="$(now_ms)"
    cp -r "${won}" "${work}/taps${run}"
    launch game "${game_display}" "${game}" --size 1280x800 --data-dir "${work}/taps${run}" --scene Game_1_Scene
    launch bare "${bare_display}" "${bare}" --animate
    at 2
    tap_200_times &
    taps=$!
    cpu_over 4 7
    record taps_cpu "${cpu_game}"; record bare_moving_cpu "${cpu_bare}"
    wait "${taps}" || true
    stop game
    stop bare
    record taps_fps "$(frame_rate game 4 7)"; record bare_fps "$(frame_rate bare 4 7)"

    # The soup's second broth pouring over a full pot, the game's own full-run script playing
    # it from the map: the second of the pour, from when the sixth group reaches the pot.
    t0="$(now_ms)"
    trace="${work}/soup${run}.trace"
    launch game "${game_display}" "${game}" --size 1280x800 --data-dir "${work}/soup${run}" --scene MainScene \
        --script tests/games/scripts/game8_full_run.txt --trace "${trace}"
    launch bare "${bare_display}" "${bare}" --animate
    poured=""
    for _ in $(seq 1200); do
        # The sixth group's slot pops in, then the broth lands in the pot and pours.
        landed="$(grep -c '"object":"Canvas/Meal/meal_ingredient_6_1"' "${trace}" 2>/dev/null || true)"
        if (( ${landed:-0} >= 2 )); then
            poured="$(awk -v n="$(now_ms)" -v t="${t0}" 'BEGIN { print (n - t) / 1000 }')"
            break
        fi
        sleep 0.02
    done
    if [[ -n "${poured}" ]]; then
        from="$(awk -v p="${poured}" 'BEGIN { print p + 0.4 }')"
        to="$(awk -v p="${poured}" 'BEGIN { print p + 1.4 }')"
        cpu_over "${from}" "${to}"
        record soup_cpu "${cpu_game}"; record bare_moving_cpu "${cpu_bare}"
        record soup_fps "$(frame_rate game "${from}" "${to}")"; record bare_fps "$(frame_rate bare "${from}" "${to}")"
    else
        echo "measure: the soup's second broth was not seen in run ${run}" >&2
    fi
    stop game
    stop bare
    echo "  run ${run} of ${runs} done" >&2
done

# Installed: the default install of this build.
cmake --install "${build}" --prefix "${work}/installed" >/dev/null
installed_kb="$(du -sk "${work}/installed" | awk '{print $1}')"
# The browser's first visit: every file of the site, compressed as a web server sends it.
site="$(dirname "${build}")/web/site"
web_kb=""
if [[ -d "${site}" ]]; then
    web_kb="$(find "${site}" -type f -exec gzip -9c {} \; | wc -c | awk '{printf "%.0f", $1 / 1024}')"
fi
game1_us=""
if [[ -x "${build}/bench/game1_bench" ]]; then
    game1_us="$("${build}/bench/game1_bench" --benchmark_filter=BM_Game1FrameAfter200Taps --benchmark_repetitions="${runs}" \
        --benchmark_format=csv 2>/dev/null | awk -F, '/BM_Game1FrameAfter200Taps"?,/ && !/_mean|_median|_stddev|_cv/ {print $4}' |
        sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END { printf "%.0f-%.0f", lo, hi }')"
fi

range() { awk -v k="$1" '$1 == k { v = $2; if (n == 0 || v < lo) lo = v; if (n == 0 || v > hi) hi = v; n++ }
    END { if (n == 0) print "-"; else if (lo == hi) printf "%s", lo; else printf "%s-%s", lo, hi }' "${results}"; }
# A range over megabytes from kB.
mb_range() { awk -v k="$1" '$1 == k { v = $2 / 1024; if (n == 0 || v < lo) lo = v; if (n == 0 || v > hi) hi = v; n++ }
    END { if (n == 0) print "-"; else printf "%.1f-%.1f", lo, hi }' "${results}"; }
# Ratio range: the lowest and highest of ours over the baseline's mean.
ratio() { awk -v a="$1" -v b="$2" '$1 == a { v = $2; if (na == 0 || v < lo) lo = v; if (na == 0 || v > hi) hi = v; na++ }
    $1 == b { sum += $2; nb++ }
    END { if (na == 0 || nb == 0 || sum <= 0) { print "-"; exit }
          m = sum / nb; printf "%.2f-%.2f", lo / m, hi / m }' "${results}"; }

printf '\n%-40s %16s %14s %12s %s\n' "measure" "pipkin-play" "bare SDL2" "ratio" "goal"
row() { printf '%-40s %16s %14s %12s %s\n' "$@"; }
row "CPU, animated map (% of a core)" "$(range map_cpu)" "$(range bare_moving_cpu)" "$(ratio map_cpu bare_moving_cpu)" "<= 1.2x"
row "CPU, intro (%)" "$(range intro_cpu)" "$(range bare_moving_cpu)" "$(ratio intro_cpu bare_moving_cpu)" "<= 1.2x"
row "CPU, Game 1 standing idle (%)" "$(range game1_cpu)" "$(range bare_moving_cpu)" "$(ratio game1_cpu bare_moving_cpu)" "<= 1.2x"
row "CPU, still parents' page (%)" "$(range parents_cpu)" "$(range bare_still_cpu)" "" "<= 2 %"
row "CPU, Game 1 under 200 taps (%)" "$(range taps_cpu)" "$(range bare_moving_cpu)" "$(ratio taps_cpu bare_moving_cpu)" "<= 2x"
row "frames a second, Game 1 under 200 taps" "$(range taps_fps)" "$(range bare_fps)" "" "60"
row "CPU, the soup's second broth pouring (%)" "$(range soup_cpu)" "$(range bare_moving_cpu)" "$(ratio soup_cpu bare_moving_cpu)" "<= 2x"
row "frames a second, the soup pouring" "$(range soup_fps)" "$(range bare_fps)" "" "60"
row "first frame of the intro on screen (ms)" "$(range game_first)" "$(range bare_first)" "$(ratio game_first bare_first)" "<= 1.5x"
row "PSS, default start (MB)" "$(mb_range start_pss)" "$(mb_range bare_pss)" "$(ratio start_pss bare_pss)" "<= 1.3x"
row "PSS, map (MB)" "$(mb_range map_pss)" "$(mb_range bare_pss)" "$(ratio map_pss bare_pss)" "<= 1.3x"
row "longest wait for a frame, intro -> map (ms)" "$(range intro_to_map_gap)" "$(range bare_gap)" "" "<= 50 ms"
row "longest wait for a frame, map -> Game 1 (ms)" "$(range game1_gap)" "" "" "<= 50 ms"
row "installed, cmake --install (MiB)" "$(awk -v k="${installed_kb}" 'BEGIN { printf "%.1f", k / 1024 }')" "" "" "<= 10 MiB"
row "browser download, gzipped (MiB)" "$([[ -n "${web_kb}" ]] && awk -v k="${web_kb}" 'BEGIN { printf "%.2f", k / 1024 }' || echo "no site")" "" "" "<= 3 MiB"
row "Game 1 frame, 200 shapes, headless (us)" "${game1_us:-"-"}" "" "" "<= 167 us"
