#!/usr/bin/env bash
# Builds the trace tools with gcc and clang at -O0, -O1, -O2 and -O3 and checks
# that each plays the golden full pass of both editions to the last bit.
# Usage: tools/trace/check-optimisation-levels.sh [COMPILER...] (default: gcc clang)
# Build folders: build/opt-<compiler>-O<n>.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
golden="$root/tests/trace/golden"
failed=0
passed=0
compilers=("$@")
((${#compilers[@]})) || compilers=(gcc clang)
for compiler in "${compilers[@]}"; do
    case $compiler in
        gcc) cc=gcc cxx=g++ ;;
        clang) cc=clang cxx=clang++ ;;
        *) echo "unknown compiler '$compiler' (gcc or clang)" >&2; exit 2 ;;
    esac
    for level in 0 1 2 3; do
        build="$root/build/opt-$compiler-O$level"
        # No build type: the flags below are the only optimisation flags.
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE= -DSKYRAIL_WINDOWLESS=ON \
            -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx \
            -DCMAKE_C_FLAGS=-O$level -DCMAKE_CXX_FLAGS=-O$level >/dev/null
        cmake --build "$build" -j "$(nproc)" --target skyrail-trace skyrail2-trace >/dev/null
        for tool in skyrail-trace skyrail2-trace; do
            if "$build/bin/$tool" --keys "$golden/full-pass.keys" | cmp -s - "$golden/$tool.hashes"; then
                echo "$compiler -O$level $tool: exact"
                passed=$((passed + 1))
            else
                echo "$compiler -O$level $tool: DIFFERS from $golden/$tool.hashes" >&2
                failed=$((failed + 1))
            fi
        done
    done
done
echo "$passed passed, $failed failed"
((failed == 0))
