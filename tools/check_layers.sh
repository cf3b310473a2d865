#!/usr/bin/env bash
# The direction of every #include between the folders of src/: a file may
# include its own folder's files and those of the floors below it, never the
# other way.
#   platform <- model <- shell <- pages <- link <- {transfer, service} <- app
# Transfer and service stand on one floor and do not include each other; the
# folders under pages/ are one floor. Prints each include that runs the wrong
# way (or names a folder the plan does not know) and fails if there is one.
# Usage: bash tools/check_layers.sh [source folder, default src]
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}

floor() {
  case "$1" in
    platform) echo 0 ;;
    model) echo 1 ;;
    shell) echo 2 ;;
    pages) echo 3 ;;
    link) echo 4 ;;
    transfer | service) echo 5 ;;
    app) echo 6 ;;
    *) echo -1 ;;
  esac
}

bad=0
checked=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  rel=${file#"$root"/}
  from=${rel%%/*}
  [[ $text =~ \"([^\"/]+)/ ]] || continue
  to=${BASH_REMATCH[1]}
  checked=$((checked + 1))
  [ "$from" = "$to" ] && [ "$(floor "$from")" -ge 0 ] && continue
  f=$(floor "$from")
  t=$(floor "$to")
  if [ "$f" -lt 0 ] || [ "$t" -lt 0 ] || [ "$t" -ge "$f" ]; then
    echo "src/$rel:$line: $from/ includes $to/: ${text#"${text%%[![:space:]]*}"}"
    bad=$((bad + 1))
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "$root" | sort -t: -k1,1 -k2,2n)

if [ "$bad" -gt 0 ]; then
  echo "layers: $bad include(s) against the direction platform <- model <- shell <- pages <- link <- {transfer, service} <- app" >&2
  exit 1
fi
echo "layers: $checked includes between and within the folders of src/, all in the direction of the plan"
