# Shared by soak.sh and load.sh: the reference server, the bots and the memory samples.
# Sourced, not run. Expects ROOT (the repository) and OUT (where the run's files go).

BOT="${FELT_BOT:-$ROOT/build/bin/felt-bot}"

# start_server PACE: the reference server on a free port with its send stamps and a stats
# line every 5 s; sets SERVER_PID and PORT. Every bot comes from 127.0.0.1, so the
# per-address caps (meant for real networks) are off.
start_server() {
  local pace=$1
  node "$ROOT/server/src/main.js" --port 0 --memory --bots 3 --pace-scale "$pace" \
    --stamp-events --stats-ms 5000 --connections-per-address 0 --accounts-per-address-per-day 0 \
    >"$OUT/server.log" 2>&1 &
  SERVER_PID=$!
  PORT=""
  for _ in $(seq 1 100); do
    PORT=$(grep -m1 -o 'listening on 127\.0\.0\.1:[0-9]*' "$OUT/server.log" 2>/dev/null | grep -o '[0-9]*$' || true)
    [[ -n "$PORT" ]] && return 0
    sleep 0.1
  done
  echo "the server did not start:" >&2
  cat "$OUT/server.log" >&2
  return 1
}

stop_server() {
  kill -TERM "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}

# start_bot N ARGS...: felt-bot number N in the background, its summary in bot-N.json and its
# log in bot-N.log; appends its pid to BOT_PIDS.
BOT_PIDS=()
start_bot() {
  local n=$1
  shift
  "$BOT" --server "ws://127.0.0.1:$PORT" --seed "$n" --json "$@" >"$OUT/bot-$n.json" 2>"$OUT/bot-$n.log" &
  BOT_PIDS+=("$!")
  echo "$n $!" >>"$OUT/pids.txt"
}

# sample_rss SECONDS: every SECONDS, one line "elapsed_s pid VmRSS_kB" per live bot into
# rss.tsv, until no bot is left.
sample_rss() {
  local period=$1 start=$SECONDS
  while :; do
    local alive=0
    for pid in "${BOT_PIDS[@]}"; do
      local kb
      kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
      if [[ -n "$kb" ]]; then
        echo "$((SECONDS - start)) $pid $kb" >>"$OUT/rss.tsv"
        alive=1
      fi
    done
    [[ $alive == 1 ]] || break
    sleep "$period"
  done
}

# wait_bots: waits for every bot and writes "N pid status" lines to exits.txt.
wait_bots() {
  local i=0
  while read -r n pid; do
    local status=0
    wait "$pid" || status=$?
    echo "$n $pid $status" >>"$OUT/exits.txt"
    i=$((i + 1))
  done <"$OUT/pids.txt"
}
