#!/usr/bin/env bash
# Two builds of one commit give the same release, byte for byte: the release
# files of this build against those of a second build of the same sources,
# made from nothing in a folder of its own (the release target alone, later,
# somewhere else), so that no link time, file date or build path gets in:
#   tests/windows/reproducible.sh SOURCE_DIR BUILD_DIR BUILD_TYPE FILE...
# FILE... are this build's release files; the second build's are found under
# the same names in its own release folder.
set -euo pipefail
source=$1 build=$2 build_type=$3
shift 3

second=$build/reproduce
rm -rf "$second"
# Each call the compilers get is as this build's, but nothing is taken from
# this build's ccache.
launchers=()
for language in C CXX; do
  launcher=$(sed -n "s/^CMAKE_${language}_COMPILER_LAUNCHER:[A-Z]*=//p" "$build/CMakeCache.txt")
  [ -n "$launcher" ] && launchers+=("-DCMAKE_${language}_COMPILER_LAUNCHER=$launcher")
done
cmake -S "$source" -B "$second" -G Ninja --toolchain "$source/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE="$build_type" -DZURUVAR_TESTS=OFF -DZURUVAR_BENCHMARKS=OFF \
  "${launchers[@]}" >/dev/null
CCACHE_DISABLE=1 cmake --build "$second" --target windows_release >/dev/null

status=0
for file in "$@"; do
  other=$second/release/${file##*/}
  if cmp "$file" "$other"; then
    echo "the same: ${file##*/} ($(stat -c %s "$file") bytes)"
  else
    echo "differs between two builds: ${file##*/}" >&2
    status=1
  fi
done
[ $status -eq 0 ] && rm -rf "$second"
exit $status
