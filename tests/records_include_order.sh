#!/usr/bin/env bash
# Keeps the order of the record engine's files (src/records): from the ground up, the error
# type and what raises it, then fixed texts, tables and the digits and numbers of fields,
# then the units, then the places of diagnostics and the ends of statements, then the layouts and value lists,
# then the card table and the deck lines. A file includes headers of its own level or of a
# lower one only, and every file has its level. The private header of the units is included
# by the unit files alone, in all of src/.
# Usage: bash records_include_order.sh SOURCE_ROOT (the folder that holds src/)
set -euo pipefail
set -f  # the names below are patterns, matched by hand
root=$1
records="$root/src/records"

# The levels, from the ground up: file names without their extension, or patterns of them.
levels=(
  "fatal last_record_read run_signals converter_stop floating_point"
  "fixed_text table growing_table scratch_chars io_values binary64 number_* *digit*"
  "units units_internal unit_*"
  "diagnostic_place io_branches"
  "layout layout_* value_list"
  "card_table deck_line_reads"
)

# The level of a file name without its extension, from 1; 0 when it has none.
level_of() {
  local i pattern
  for i in "${!levels[@]}"; do
    for pattern in ${levels[$i]}; do
      # shellcheck disable=SC2053  # the pattern matches as a pattern
      if [[ $1 == $pattern ]]; then
        echo $((i + 1))
        return
      fi
    done
  done
  echo 0
}

status=0
set +f
files=("$records"/*.hpp "$records"/*.cpp)
set -f
for file in "${files[@]}"; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  level=$(level_of "${name%.*}")
  if [ "$level" -eq 0 ]; then
    echo "$name has no level in the order: give it one in ${BASH_SOURCE[0]}"
    status=1
    continue
  fi
  while read -r included; do
    included_level=$(level_of "${included%.*}")
    if [ "$included_level" -gt "$level" ] || [ "$included_level" -eq 0 ]; then
      echo "$name (level $level) includes records/$included (level $included_level)"
      status=1
    fi
  done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"records/\([^"]*\)".*|\1|p' "$file")
done

# The private header of the units.
while read -r file; do
  case "$(basename "$file")" in
    unit_*.cpp) ;;
    *)
      echo "${file#"$root"/} includes records/units_internal.hpp, which the unit files alone include"
      status=1
      ;;
  esac
done < <(grep -rl --include='*.cpp' --include='*.hpp' 'include[[:space:]]*"records/units_internal\.hpp"' "$root/src" ||
         true)

[ "$status" -eq 0 ] && echo "Every file of the record engine includes its own level or lower ones."
exit "$status"
