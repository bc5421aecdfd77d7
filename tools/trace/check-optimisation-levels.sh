#!/usr/bin/env bash
# Builds the trace tools with gcc and clang at -O0, -O1, -O2 and -O3 and checks
# that each plays the golden full pass of both editions to the last bit.
# Usage: tools/trace/check-optimisation-levels.sh [COMPILER[:LEVELS]...]
#   COMPILER is gcc or clang (default: both); LEVELS the digits of the levels
#   to check (default 0123), e.g. `gcc:3 clang:012`.
# Build folders: build/opt-<compiler>-O<n>. The builds run at a lower priority,
# so the machine stays usable meanwhile.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
golden="$root/tests/trace/golden"
failed=0
passed=0
builds=("$@")
((${#builds[@]})) || builds=(gcc clang)
for build_spec in "${builds[@]}"; do
    compiler=${build_spec%%:*}
    levels=0123
    [[ $build_spec == *:* ]] && levels=${build_spec#*:}
    case $compiler in
        gcc) cc=gcc cxx=g++ ;;
        clang) cc=clang cxx=clang++ ;;
        *) echo "unknown compiler '$compiler' (gcc or clang)" >&2; exit 2 ;;
    esac
    if [[ ! $levels =~ ^[0-3]+$ ]]; then
        echo "bad levels '$levels' for $compiler (digits 0 to 3)" >&2
        exit 2
    fi
    for ((i = 0; i < ${#levels}; i++)); do
        level=${levels:i:1}
        build="$root/build/opt-$compiler-O$level"
        # No build type: the flags below are the only optimisation flags.
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE= -DSKYRAIL_WINDOWLESS=ON \
            -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx \
            -DCMAKE_C_FLAGS=-O$level -DCMAKE_CXX_FLAGS=-O$level >/dev/null
        nice -n 5 cmake --build "$build" -j "$(nproc)" --target skyrail-trace skyrail2-trace \
            >/dev/null
        for tool in skyrail-trace skyrail2-trace; do
            if nice -n 5 "$build/bin/$tool" --keys "$golden/full-pass.keys" |
                cmp -s - "$golden/$tool.hashes"; then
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
