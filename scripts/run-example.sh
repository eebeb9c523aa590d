#!/usr/bin/env bash
# Builds the converter (installing missing Debian packages) and converts the BALANCE example:
# the deck name is typed on standard input from inside examples/balance, with the argument 1
# (the wave file's values are copied into both decks), and the converter leaves bal.v5tqin,
# bal.v6tqin and bal.lst beside the deck. The listing is shown at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"

bash "$root/scripts/install-packages.sh" cmake g++ make

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONV_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target conv-dravokline

cd "$root/examples/balance"
status=0
printf 'bal.MMA\n' | "$build/conv-dravokline" 1 || status=$?
echo
echo "Exit status: $status"
ls -l bal.v5tqin bal.v6tqin bal.lst 2>/dev/null || true
if [ -f bal.lst ]; then
  echo
  echo "---- bal.lst ----"
  tr -d '\r' < bal.lst
fi
exit "$status"
