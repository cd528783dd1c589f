#!/usr/bin/env bash
# BOTS felt-bots (default 20) play for SECONDS (default 1,800) against one reference server
# whose waits are scaled by PACE (default 0.1; the bots' clocks run 1 / PACE times faster).
# The bots start RAMP a second. Same checks as soak.sh for every bot, plus the server's hands
# a second and event-loop delay from its stats lines, and the bots' event-to-handler latency.
#   bench/soak/load.sh [BOTS] [SECONDS]   (env: PACE, FPS, RAMP, WARMUP_S, OUT; FELT_BOT)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BOTS=${1:-20}
RUN_S=${2:-1800}
PACE=${PACE:-0.1}
FPS=${FPS:-60}
RAMP=${RAMP:-10}
WARMUP_S=${WARMUP_S:-300}
OUT=${OUT:-$ROOT/build/soak/load-$BOTS-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$OUT"
source "$ROOT/bench/soak/lib.sh"

start_server "$PACE"
trap stop_server EXIT
speed=$(node -e "console.log(1 / $PACE)")
echo "load: $BOTS felt-bots for $RUN_S s, pace $PACE (client speed $speed, $FPS fps), files in $OUT"
for n in $(seq 1 "$BOTS"); do
  # Each bot stops at its first hand end after the run's end, wherever it started.
  start_bot "$n" --seconds "$((RUN_S - (n - 1) / RAMP))" --speed "$speed" --fps "$FPS" \
    --check-every 50 --stall-seconds 180
  if ((n % RAMP == 0)); then sleep 1; fi
done
sample_rss 10
wait_bots
stop_server
trap - EXIT
node "$ROOT/bench/soak/check.mjs" "$OUT" "$WARMUP_S"
