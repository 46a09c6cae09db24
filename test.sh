#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, some of them through a
# private Firebird server on 127.0.0.1 that lives only for this run.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

servidor=$(mktemp -d "${TMPDIR:-/tmp}/korvan-firebird.XXXXXX")
trap './scripts/firebird-test-server.sh parar "$servidor"' EXIT
ambiente=$(./scripts/firebird-test-server.sh iniciar "$servidor")
eval "$ambiente"
ctest --test-dir build --output-on-failure --parallel 2

# Second pass: the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (without the window and the benchmarks), so that a leak, a double free or undefined
# behaviour fails the suite like a wrong result does.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON \
  -DKORVAN_BUILD_GUI=OFF -DKORVAN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel 2

# Third pass: the libFuzzer targets of fuzz/, built with clang in build-fuzz/, each run for a
# minute from its seed corpus; a crash or a finding fails the suite.
./fuzz/run.sh 60
