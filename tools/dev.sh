#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the tool ("run")
# or runs every test ("test"); "fuzz" builds the fuzz targets with clang and
# runs each one for a while.
# Usage: bash tools/dev.sh run|test|build
#        bash tools/dev.sh fuzz [seconds per target, default 20] [inputs per target]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev)
[ "$mode" = fuzz ] && packages+=(clang libclang-rt-14-dev)
# The screen-reader test: the tool under a virtual X server with the
# desktop's accessibility bus, read through the bus as a screen reader does.
[ "$mode" = test ] && packages+=(xvfb xauth dbus dbus-x11 at-spi2-core python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)

if [ "$mode" = fuzz ]; then
  seconds=${2:-20}
  runs=${3:-}
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTALVO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$jobs"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  failed=0
  for target in build-fuzz/fuzz_*; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name=${target#build-fuzz/fuzz_}
    mkdir -p "$work/$name" "fuzz/corpus/$name"
    # A target's own options (a longer input limit for whole files) in fuzz/<name>.options.
    options=()
    [ -f "fuzz/$name.options" ] && read -r -a options < "fuzz/$name.options"
    # New inputs go to a scratch folder; the seeds in the repository are only read.
    if QT_QPA_PLATFORM=offscreen "$target" "${limit[@]}" "${options[@]}" -print_final_stats=1 \
        -artifact_prefix="$work/$name-" "$work/$name" "fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
      inputs=$(grep -o 'number_of_executed_units: [0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
      printf 'fuzz %-14s %10s inputs, no fault\n' "$name" "${inputs:-?}"
    else
      failed=1
      printf 'fuzz %-14s FAULT\n' "$name"
      grep -E 'ERROR|SUMMARY|#[0-9]+ 0x' "$work/$name.log" | head -20
      for found in "$work/$name"-*; do
        [ -f "$found" ] || continue
        mkdir -p fuzz/found
        cp "$found" fuzz/found/
        echo "  the input that found it: fuzz/found/$(basename "$found")"
      done
    fi
  done
  exit "$failed"
fi

# Every include between the folders of src/ runs down the floors.
[ "$mode" = test ] && bash tools/check_layers.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

case "$mode" in
  run)
    cd build && exec ./talvo ;;
  test)
    cd build
    set +e
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 120 | tee ctest.out
    status=${PIPESTATUS[0]}
    set -e
    # The figures of the bad-line suites, from the full log of the run.
    echo
    grep -h '^line faults' Testing/Temporary/LastTest.log || true
    summary=$(grep -E '^[0-9]+% tests passed' ctest.out | tail -n 1)
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    failed=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    skipped=$(grep -c '(Skipped)' ctest.out || true)
    if [ -n "$total" ] && [ -n "$failed" ]; then
      echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
    fi
    exit "$status" ;;
  build) ;;
  *) echo "usage: $0 run|test|build|fuzz [seconds] [inputs]" >&2; exit 2 ;;
esac
