#!/usr/bin/env bash
# Builds the converter (installing missing Debian packages) and converts the BALANCE example:
# the deck name is typed on standard input from inside examples/balance, and the converter
# leaves bal.v5tqin, bal.v6tqin and bal.lst beside the deck.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"

bash "$root/scripts/install-packages.sh" cmake g++ make

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONV_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target conv-dravokline

cd "$root/examples/balance"
status=0
printf 'bal.MMA\n' | "$build/conv-dravokline" || status=$?
echo
echo "Exit status: $status"
ls -l bal.v5tqin bal.v6tqin bal.lst 2>/dev/null || true
exit "$status"
