#!/usr/bin/env bash
# Checks the names CTest shows for the tests of a GoogleTest program. The names are computed
# from the program's test list as gtest_discover_tests makes them with NO_PRETTY_VALUES
# (tests/CMakeLists.txt): "Suite.Test", and for a parameterized test its GoogleTest name
# ("Prefix/Suite.Test/Case") without the printed parameter after it.
#
# A name must say what the test covers and fit a line of the test run: no name longer than
# 100 characters, no value-parameterized case named by its index alone ("Suite.Test/3": give
# the suite a name generator), and no two names the same. No parameter may be printed as a
# dump of its bytes either (give its type a PrintTo): failure messages show it, and the
# bytes change from build to build.
#
# With --ctest, the check also asks CTest for the names it shows for BUILD_DIR: every name
# computed here must be among them, and none of them may be over the limit either.
# Usage: bash test_names.sh [--ctest CTEST BUILD_DIR] TEST_PROGRAM [ARGUMENT...]
set -euo pipefail
ctest_command=""
if [ "${1:-}" = "--ctest" ]; then
  ctest_command=$2
  build_dir=$3
  shift 3
fi
list=$("$@" --gtest_list_tests)
limit=100
status=0

dumps=$(grep -E -- '-byte object <' <<<"$list" || true)
if [ -n "$dumps" ]; then
  echo "Parameters printed as byte dumps (give their type a PrintTo):"
  echo "$dumps"
  status=1
fi

# Suite lines start with anything but two blanks and end with "."; test lines start with two
# blanks, and a parameterized test's line ends with "  # GetParam() = value". A typed suite
# ("Name/0.  # TypeParam = int") shows its tests as "Name.Test<int>". "DISABLED_" is left
# out of the shown names. Every name is printed after "name "; then, after "index ", the
# names of the value-parameterized tests whose cases are all named by their index: the
# first case "0", the second "1" and so on, as GoogleTest names them without a generator.
names=$(awk '
  /gtest_main\.cc/ || /^$/ { next }
  !/^  / {
    suite = $0
    sub(/\.( *#.*)?$/, "", suite)
    type = ""
    if (index($0, "#")) {
      type = $0
      sub(/.*\/[0-9]+[ .#]+TypeParam = /, "", type)
      sub(/\/.*/, "", suite)
    }
    sub(/^DISABLED_/, "", suite)
    next
  }
  {
    test = $0
    gsub(/^[ \t]+|[ \t]+$/, "", test)
    parameterized = test ~ /# GetParam\(\) = /
    sub(/ +#.*/, "", test)
    sub(/^DISABLED_/, "", test)
    name = suite "." test (type == "" ? "" : "<" type ">")
    print "name " name
    if (parameterized) {
      cases = name
      sub(/\/[^\/]*$/, "", cases)
      case_name = substr(name, length(cases) + 2)
      if (case_name != count[cases]++ "") named[cases] = 1
      members[cases] = members[cases] "index " name "\n"
    }
  }
  END { for (cases in members) if (!(cases in named)) printf "%s", members[cases] }' <<<"$list")
shown=$(sed -n 's/^name //p' <<<"$names")

# CTest's own list, read from a copy of the build's test files: listing them in the build
# folder itself would overwrite the log of the run this check may be part of.
listed=""
if [ -n "$ctest_command" ]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  (cd "$build_dir" && find . -name CTestTestfile.cmake -exec cp --parents {} "$copy" \;)
  listed=$("$ctest_command" --test-dir "$copy" -N | sed -n 's/^ *Test *#[0-9]*: //p')
fi

indexed=$(sed -n 's/^index //p' <<<"$names")
if [ -n "$indexed" ]; then
  echo "Cases named by their index alone (give the suite a name generator):"
  echo "$indexed"
  status=1
fi
long=$(printf '%s\n' "$shown" "$listed" | awk -v limit="$limit" 'length > limit && !seen[$0]++')
if [ -n "$long" ]; then
  echo "Names over $limit characters (shorten the suite, test or case name):"
  echo "$long"
  status=1
fi
repeats=$(sort <<<"$shown" | uniq -d)
if [ -n "$repeats" ]; then
  echo "Names that stand for more than one test:"
  echo "$repeats"
  status=1
fi
if [ -n "$ctest_command" ]; then
  unlisted=$(grep -vxF -f <(printf '%s\n' "$listed") <<<"$shown" || true)
  if [ -n "$unlisted" ]; then
    echo "Names computed here that CTest does not show (compute them as CTest makes them):"
    echo "$unlisted"
    status=1
  fi
fi
[ "$status" -eq 0 ] && echo "Every test name is readable, short and unique."
exit "$status"
