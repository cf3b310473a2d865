#!/usr/bin/env bash
# The include check of tools/check_layers.sh: the source tree as it stands
# passes, and an include planted against the direction in a copy of it fails,
# naming the file, its line and the two folders.
# Usage: check_layers_test.sh <check script> <source folder>
set -euo pipefail
script=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$script" "$source" >/dev/null || { echo "the tree as it stands fails the check"; exit 1; }

failed=0
# file to plant into | include | what the check must say
while IFS='|' read -r file include says; do
  rm -rf "$work/src"
  cp -r "$source" "$work/src"
  printf '#include "%s"\n' "$include" >>"$work/src/$file"
  if out=$(bash "$script" "$work/src" 2>&1); then
    echo "not found: $include in $file"
    failed=1
  elif ! grep -qE "^src/$file:[0-9]+: $says" <<<"$out"; then
    echo "not named as expected: $include in $file:"
    echo "$out"
    failed=1
  fi
done <<'TABLE'
pages/digital/caudal_page.cpp|link/comms.h|pages/ includes link/
model/logic_records.h|shell/actions.h|model/ includes shell/
shell/main_window.cpp|link/general_page.h|shell/ includes link/
transfer/config_read.cpp|service/test_page.h|transfer/ includes service/
service/test_page.cpp|transfer/config_read.h|service/ includes transfer/
platform/ini.cpp|model/config_keys.h|platform/ includes model/
link/comms.cpp|app/tool.h|link/ includes app/
shell/page.cpp|extra/thing.h|shell/ includes extra/
TABLE
exit "$failed"
