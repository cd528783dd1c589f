#!/usr/bin/env bash
# One felt-bot plays HANDS hands (default 1,000) against the reference server, whose waits are
# scaled by PACE (default 0.04; the bot's clock runs 1 / PACE times faster to match). Checks:
# no crash, no error logged (bot or server), every hand ends with the table reset, the
# balances agree with the server, and resident memory after warm-up grows by less than 5 MB.
#   bench/soak/soak.sh [HANDS]      (env: PACE, FPS, WARMUP_S, OUT; FELT_BOT=path to felt-bot)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HANDS=${1:-1000}
PACE=${PACE:-0.04}
FPS=${FPS:-120}
WARMUP_S=${WARMUP_S:-120}
OUT=${OUT:-$ROOT/build/soak/soak-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$OUT"
source "$ROOT/bench/soak/lib.sh"

start_server "$PACE"
trap stop_server EXIT
speed=$(node -e "console.log(1 / $PACE)")
echo "soak: one felt-bot, $HANDS hands, pace $PACE (client speed $speed, $FPS fps), files in $OUT"
start_bot 1 --hands "$HANDS" --speed "$speed" --fps "$FPS" --check-every 50 --stall-seconds 120
sample_rss 5
wait_bots
stop_server
trap - EXIT
node "$ROOT/bench/soak/check.mjs" "$OUT" "$WARMUP_S"
