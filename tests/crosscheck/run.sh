#!/usr/bin/env bash
# Compares the fields the engine writes with those gfortran writes for the same cases.
# Usage: run.sh <layout_crosscheck binary> <gfortran_layout binary> <work folder>
set -euo pipefail
ours="$1"
theirs="$2"
work="$3"
mkdir -p "$work"
"$ours" cases >"$work/cases.txt"
"$theirs" <"$work/cases.txt" >"$work/gfortran.txt"
"$ours" write <"$work/cases.txt" >"$work/engine.txt"
if ! cmp -s "$work/gfortran.txt" "$work/engine.txt"; then
  echo "fields that differ (case | gfortran | engine):"
  paste -d'|' "$work/cases.txt" "$work/gfortran.txt" "$work/engine.txt" | awk -F'|' '($2 "") != ($3 "")' | head -20
  exit 1
fi
echo "$(wc -l <"$work/cases.txt") fields written as gfortran writes them"
