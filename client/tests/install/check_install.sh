#!/usr/bin/env bash
# Installs the build tree into a temporary DESTDIR under /usr and checks what lands there.
# Usage: check_install.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_file() { [[ -s $root/$1 ]] || fail "missing or empty: /$1"; }

[[ -x $root/usr/bin/felt ]] || fail "/usr/bin/felt is not an executable"
desktop=usr/share/applications/felt.desktop
expect_file "$desktop"
expect_file usr/share/icons/hicolor/scalable/apps/felt.svg
for size in 48 64 128 256; do
  png=usr/share/icons/hicolor/${size}x${size}/apps/felt.png
  expect_file "$png"
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  if [[ -s $root/$png ]]; then
    dims=$(od -An -tu1 -j16 -N8 "$root/$png" | tr -s ' ' | sed 's/^ //')
    [[ $dims == "0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] \
      || fail "$png is not ${size}x${size} (header bytes: $dims)"
  fi
done
expect_file usr/share/doc/felt/README.md

if [[ -s $root/$desktop ]]; then
  grep -qx 'Exec=felt' "$root/$desktop" || fail "the desktop entry does not start felt"
  grep -qx 'Icon=felt' "$root/$desktop" || fail "the desktop entry does not name the felt icon"
  grep -qx 'Type=Application' "$root/$desktop" || fail "the desktop entry is not an application"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects the entry"
  fi
fi

# Nothing else is installed: the assets and the QML are resources inside the executable.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -v -E \
  '^usr/bin/felt$|^usr/share/applications/felt\.desktop$|^usr/share/icons/hicolor/[^/]+/apps/felt\.(svg|png)$|^usr/share/doc/felt/README\.md$' || true)
[[ -z $unexpected ]] || fail "unexpected files installed: $unexpected"

# The installed program is the one just built.
out=$("$root/usr/bin/felt" --version) || fail "the installed felt --version failed"
[[ $out == "felt $version" ]] || fail "the installed felt says '$out', not 'felt $version'"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "install layout: OK"
