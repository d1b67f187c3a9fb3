#!/usr/bin/env bash
# The game (not the tests) builds clean with GCC in Release and with Clang, warnings as
# errors: the players' builds, while the test command covers the default build. The GCC
# build is then installed into an empty folder, which must hold a game that runs, its menu
# entry and its icon.
set -euo pipefail
cd "$(dirname "$0")/../.."
for preset in ci-gcc-release ci-clang; do
  start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target rollingpin
  echo "$preset: built clean in $((SECONDS - start)) s"
done
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install build-ci-gcc --prefix "$dest" >/dev/null
for f in bin/rollingpin share/applications/rollingpin.desktop share/icons/hicolor/256x256/apps/rollingpin.png; do
  [ -e "$dest/$f" ] || { echo "the install lacks $f" >&2; exit 1; }
done
grep -qx "Exec=$dest/bin/rollingpin" "$dest/share/applications/rollingpin.desktop" ||
  { echo "the menu entry does not start the installed game" >&2; exit 1; }
mkdir "$dest/data"
XDG_DATA_HOME="$dest/data" "$dest/bin/rollingpin" --headless --frames 60 --data-dir "$dest/data"
echo "installed game runs"
