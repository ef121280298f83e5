#!/usr/bin/env bash
# The window under a virtual display (Xvfb), measured by hand: CPU per frame, frames per second and peak memory of
# 600 frames of one case, as the median of several runs.
#
#   bench/window/run.sh [--exe PATH] [--runs N] [--frames N] CASE WxH
#
# CASE is `home` (a returning player's first screen: progress past level 7, so the home screen opens with the day's
# gift) or `drag` (level 1 with its first tray piece held and dragged round the board for the whole run). Each run
# is done twice, with 60 and with 60 + N frames (N = 600 unless --frames), and the figures are the differences, so
# start-up and loading are not counted (longer runs shrink the noise start-up leaves in small idle figures). Needs xvfb-run, xdotool and GNU time. Prints one line per run and the medians; the renderer SDL chose is
# taken from the game's log.
set -euo pipefail
exe=build/default/app/lexaline
runs=3
measured=600
while [ $# -gt 2 ]; do
  case "$1" in
    --exe) exe=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --frames) measured=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
case_name=$1
size=$2
w=${size%x*}
h=${size#*x}
exe=$(realpath "$exe")
work=$(mktemp -d /tmp/bench-window.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A data folder of a returning player.
seed() {
  local dir=$1
  "$exe" --headless --level 8 --screen-size "$size" --data-dir "$dir" --frames 60 --screenshot "$dir/seed.png" \
    >/dev/null 2>&1
  python3 - "$dir/prefs.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["entries"]["DUZ.Progress"] = {"i": 7}
json.dump(data, open(path, "w"), indent="\t")
PY
}

# One window run of $2 frames under its own display; prints "user+sys elapsed maxrss_kb".
one() {
  local frames=$1 dir=$work/data.$RANDOM$RANDOM
  mkdir -p "$dir"
  local args=(--screen-size "$size" --data-dir "$dir" --frames "$frames")
  if [ "$case_name" = home ]; then seed "$dir"; else args+=(--level 1); fi
  xvfb-run -a -s "-screen 0 ${w}x${h}x24" bash -c '
    exe=$1; out=$2; case_name=$3; w=$4; h=$5; shift 5
    /usr/bin/time -f "%U %S %e %M" -o "$out" "$exe" "$@" >/dev/null 2>&1 &
    pid=$!
    if [ "$case_name" = drag ]; then
      # The first tray piece, held and moved round the board until the run ends (positions scale with the screen).
      win=""
      for _ in $(seq 100); do win=$(xdotool search --name Lexaline 2>/dev/null | head -n 1 || true); [ -n "$win" ] && break; sleep 0.05; done
      if [ -n "$win" ]; then
        sleep 0.3
        x0=$((95 * w / 450)); y0=$((665 * h / 800))
        xdotool mousemove $x0 $y0 mousedown 1 2>/dev/null || true
        i=0
        while kill -0 $pid 2>/dev/null; do
          i=$(((i + 1) % 40))
          t=$((i < 20 ? i : 40 - i))
          xdotool mousemove $((x0 + t * 12 * w / 450)) $((y0 - t * 20 * h / 800)) 2>/dev/null || true
          sleep 0.016
        done
      fi
    fi
    wait $pid || true
  ' _ "$exe" "$work/time.out" "$case_name" "$w" "$h" "${args[@]}"
  read -r user sys elapsed rss < <(tail -n 1 "$work/time.out")
  grep -o "Window drawing: .*" "$dir/lexaline.log" 2>/dev/null | head -n 1 >"$work/renderer" || true
  python3 -c "print(f'{$user + $sys:.3f} {$elapsed:.3f} $rss')"
}

results=()
for r in $(seq "$runs"); do
  read -r c1 e1 m1 < <(one 60)
  read -r c2 e2 m2 < <(one $((60 + measured)))
  line=$(python3 -c "
cpu = ($c2 - $c1) / $measured * 1000
wall = $e2 - $e1
fps = $measured / wall if wall > 0 else 0
print(f'{cpu:.2f} {fps:.1f} {$m2 / 1024:.0f}')")
  echo "run $r: cpu_ms_per_frame fps peak_MB = $line"
  results+=("$line")
done
printf '%s\n' "${results[@]}" | python3 -c "
import sys, statistics
rows = [list(map(float, l.split())) for l in sys.stdin if l.strip()]
med = [statistics.median(c) for c in zip(*rows)]
print(f'median $case_name $size: {med[0]:.2f} ms CPU per frame, {med[1]:.1f} fps, {med[2]:.0f} MB peak')"
echo "renderer: $(cat "$work/renderer" 2>/dev/null || echo unknown)"
