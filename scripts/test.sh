#!/usr/bin/env bash
# Builds the converter and its test suite (installing missing Debian packages) and runs every
# test. Arguments are passed on to ctest (for example -R Layout).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"

bash "$root/scripts/install-packages.sh" cmake g++ make googletest libgtest-dev gfortran

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONV_BUILD_TESTS=ON
cmake --build "$build" -j"$(nproc)"

log="$build/ctest.log"
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" "$@" </dev/null 2>&1 | tee "$log" ||
  status=$?
echo
grep -E '^[0-9]+% tests passed' "$log" || echo "No test summary: ctest ended with status $status"
exit "$status"
