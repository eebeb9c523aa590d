#!/usr/bin/env bash
# Checks the names of the tests in a GoogleTest program's test list, as CTest shows them: a
# parameterized test without a name of its own shows the printed value of its parameter.
# No name may be a dump of the parameter's bytes (those change from build to build), and no
# two names may be the same.
# Usage: bash test_names.sh TEST_PROGRAM
set -euo pipefail
list=$("$1" --gtest_list_tests)
status=0

dumps=$(grep -E -- '-byte object <' <<<"$list" || true)
if [ -n "$dumps" ]; then
  echo "Parameters printed as byte dumps (give their type a PrintTo):"
  echo "$dumps"
  status=1
fi

# Suite lines end with "."; test lines start with two blanks. A test named by its index
# ("Name/3  # GetParam() = value") shows as "Name/value".
names=$(awk '
  /^[^ ]/ { suite = $1; next }
  {
    line = substr($0, 3)
    if (match(line, /^[^ ]*\/[0-9]+  # GetParam\(\) = /)) {
      head = substr(line, 1, RLENGTH)
      sub(/\/[0-9]+  # GetParam\(\) = $/, "/", head)
      print suite head substr(line, RLENGTH + 1)
    } else {
      sub(/  # .*/, "", line)
      print suite line
    }
  }' <<<"$list")
repeats=$(sort <<<"$names" | uniq -d)
if [ -n "$repeats" ]; then
  echo "Names that stand for more than one test:"
  echo "$repeats"
  status=1
fi
[ "$status" -eq 0 ] && echo "Every test name is readable and unique."
exit "$status"
