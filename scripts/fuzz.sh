#!/usr/bin/env bash
# fuzz.sh [--with-tests] [SECONDS] [TARGET...]: builds the libFuzzer targets with clang
# (build-fuzz/, ASan+UBSan) and runs each for SECONDS (default 60), starting from the seed
# corpora the build writes from real saves. Inputs that grow the coverage are kept in
# build-fuzz/fuzz/work/TARGET, so a later run goes on from there. Prints the executions per
# target; exits 1 if any target found a crash (the input is left as build-fuzz/fuzz/crash-TARGET-*).
# --with-tests first builds the whole game with clang there and runs its test suite (what CI
# does to build with both compilers).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WITH_TESTS=0
if [ "${1:-}" = "--with-tests" ]; then WITH_TESTS=1; shift; fi
SECS="${1:-60}"; shift || true
ALL=(cloud_record struct_text base64 csv decimal datetime)
TARGETS=("$@"); ((${#TARGETS[@]})) || TARGETS=("${ALL[@]}")

# clang and its libFuzzer runtime come from Debian; only this path needs them.
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
bash "$ROOT/scripts/deps.sh"

BUILD="$ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DSTREAMER_FUZZ=ON -DSTREAMER_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$WITH_TESTS" = 1 ]; then
  cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
  # Leaks are checked by the GCC sanitizer build; here the GL driver's own allocations would show.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
fi
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target fuzz_corpus $(printf 'fuzz_%s ' "${TARGETS[@]}")

cd "$BUILD/fuzz"
failed=0
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
for t in "${TARGETS[@]}"; do
  mkdir -p "work/$t"
  log="work/$t.log"
  set +e
  "./fuzz_$t" -max_total_time="$SECS" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="crash-$t-" "work/$t" "corpus/$t" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "fuzz: $t $runs executions, CRASH (see $BUILD/fuzz/$log)"
    grep -E "fuzz check failed|ERROR: |SUMMARY" "$log" | head -5 || true
  else
    echo "fuzz: $t $runs executions in ${SECS} s, 0 crashes"
  fi
done
exit "$failed"
