#!/usr/bin/env bash
# felt --version and felt --help answer without a display, print what they should and exit 0;
# an unknown option and an unknown renderer are refused.
# Usage: check_command_line.sh FELT VERSION
set -uo pipefail
felt=$1 version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for flag in --version -v; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$felt" "$flag" 2>&1)
  rc=$?
  ((rc == 0)) || fail "felt $flag exited $rc"
  [[ $out == "felt $version" ]] || fail "felt $flag printed '$out'"
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$felt" --help 2>&1)
rc=$?
((rc == 0)) || fail "felt --help exited $rc"
for expected in "Usage: " "Texas Hold'em" "--help" "--version" "--server <url>" "--dev" "--insecure" \
  "--ca <file>" "--config <file>" "--step-every-frame" "--renderer <name>"; do
  grep -qF -- "$expected" <<<"$out" || fail "felt --help does not mention '$expected'"
done

out=$(QT_QPA_PLATFORM=offscreen "$felt" --no-such-option 2>&1)
rc=$?
((rc != 0)) || fail "an unknown option was accepted"
grep -qF "no-such-option" <<<"$out" || fail "the refusal does not name the option: '$out'"

out=$(QT_QPA_PLATFORM=offscreen "$felt" --renderer vulkan 2>&1)
rc=$?
((rc != 0)) || fail "an unknown renderer was accepted"
grep -qF "vulkan" <<<"$out" || fail "the refusal does not name the renderer: '$out'"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "command line: OK"
