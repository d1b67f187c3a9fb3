#!/usr/bin/env bash
# The game (not the tests) builds clean with GCC in Release and with Clang, warnings as
# errors: the players' builds. CI's test build (the `ci` preset in build/) is already the
# whole tree with GCC in Release, warnings as errors, so it stands for the GCC build here
# and is not compiled twice; elsewhere (build/ made by another preset) the game is built
# with GCC on its own. The GCC build is then installed into an empty folder, which must
# hold a game that runs, its menu entry and its icon.
set -euo pipefail
cd "$(dirname "$0")/../.."
cached() { grep -s "^$1:" build/CMakeCache.txt | cut -d= -f2; }
if [ "$(cached CMAKE_BUILD_TYPE)" = Release ] && [ "$(cached CMAKE_COMPILE_WARNING_AS_ERROR)" = ON ] &&
  grep -qs '^CMAKE_CXX_COMPILER:.*g++' build/CMakeCache.txt; then
  gcc_build=build
  presets=(ci-clang)
  cmake --build build --target rollingpin
  echo "ci: the GCC Release build is CI's test build (build/)"
else
  gcc_build=build-ci-gcc
  presets=(ci-gcc-release ci-clang)
fi
for preset in "${presets[@]}"; do
  start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target rollingpin
  echo "$preset: built clean in $((SECONDS - start)) s"
done
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install "$gcc_build" --prefix "$dest" >/dev/null
for f in bin/rollingpin share/applications/rollingpin.desktop share/icons/hicolor/256x256/apps/rollingpin.png; do
  [ -e "$dest/$f" ] || { echo "the install lacks $f" >&2; exit 1; }
done
grep -qx "Exec=$dest/bin/rollingpin" "$dest/share/applications/rollingpin.desktop" ||
  { echo "the menu entry does not start the installed game" >&2; exit 1; }
mkdir "$dest/data"
XDG_DATA_HOME="$dest/data" "$dest/bin/rollingpin" --headless --frames 60 --data-dir "$dest/data"
echo "installed game runs"
