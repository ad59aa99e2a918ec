#!/usr/bin/env bash
# Builds the TGA reading fuzzer with clang (libFuzzer, ASan, UBSan) and runs it
# for the given number of seconds (default 60) on a generated seed corpus.
# Exits non-zero on a crash, a leak or a sanitizer report; the input that caused
# it is left in build-fuzz/artifacts/.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${PALVANE_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/artifacts"

flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all)
clang++ "${flags[@]}" -fsanitize=fuzzer -I"$root/texture" \
    "$root/fuzz/fuzz_tga_reading.cpp" "$root/texture/tga_reading.cpp" -o "$out/fuzz_tga_reading"
clang++ -std=c++17 -O1 -I"$root/tests/support" "$root/fuzz/make_corpus.cpp" -o "$out/make_corpus"
"$out/make_corpus" "$out/corpus"

# Small inputs reach every branch; the 512 × 512 reads are covered by the tests.
"$out/fuzz_tga_reading" "$out/corpus" -max_len=4096 -max_total_time="$seconds" \
    -artifact_prefix="$out/artifacts/" -print_final_stats=1 2>&1 | tail -n 25
exit "${PIPESTATUS[0]}"
