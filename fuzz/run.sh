#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for a while
# (SEGUNDOS, 60 by default) from its seed corpus. A crash, a sanitizer report or a finding of
# the target fails the script and leaves the input that caused it in build-fuzz/achados/.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVAN_FUZZ=ON >/dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/achados
for fonte in fuzz/*_fuzz.cpp; do
  nome=$(basename "$fonte" _fuzz.cpp)
  # New inputs go to a corpus of the build; the seeds in the repository are only read.
  mkdir -p "build-fuzz/corpus/$nome"
  echo "Fuzzing $nome por $segundos s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/bin/${nome}_fuzz" "build-fuzz/corpus/$nome" "fuzz/corpus/$nome" \
    -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/achados/${nome}-" 2>"build-fuzz/${nome}.log" || {
    tail -n 60 "build-fuzz/${nome}.log"
    echo "O fuzzing de $nome encontrou um problema; a entrada está em build-fuzz/achados/." >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build-fuzz/${nome}.log" || true
done
