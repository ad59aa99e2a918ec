#!/usr/bin/env bash
# Builds the texture reading fuzzer (CMake target fuzz_texture_reading, in a tree
# configured with clang: libFuzzer, ASan, UBSan) and runs it for the given
# number of seconds (default 60) on a generated seed corpus and the kept
# regression files; beside it, the setup reader's (fuzz_setup_reading) for
# a quarter as long on the kept setups (fuzz/setup_regressions; long enough
# for the deepest kept one, 160 KB of nesting). Exits non-zero on a crash, a leak or a sanitizer report;
# the input that caused it is left in build-fuzz/artifacts/: keep it in
# fuzz/regressions/ under a name that says what it was.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${PALVANE_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/artifacts"

cmake -S "$root" -B "$out" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPALVANE_FUZZ=ON -DBUILD_TESTING=OFF -DPALVANE_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz_texture_reading fuzz_setup_reading fuzz_paste_reading make_corpus -j"$(nproc)" >/dev/null
"$out/fuzz/make_corpus" "$out/corpus"
mkdir -p "$out/setup_corpus"

# The setup reader beside it, for a quarter of the time (its inputs are quick), from the kept setups.
"$out/fuzz/fuzz_setup_reading" "$out/setup_corpus" "$root/fuzz/setup_regressions" -dict="$root/fuzz/setup.dict" \
    -max_len=200000 -max_total_time="$((seconds / 4))" -artifact_prefix="$out/artifacts/setup-" -print_final_stats=1 \
    >"$out/setup_fuzz.log" 2>&1 &
setup_pid=$!

# The pasted blend code reader, as long, from its kept inputs: texts up to the
# clipboard's 1 MiB, written out or made by the kept generators, each read
# within the timeout (a reader that slows with length fails here).
mkdir -p "$out/paste_corpus"
"$out/fuzz/fuzz_paste_reading" "$out/paste_corpus" "$root/fuzz/paste_regressions" -max_len=1048576 -timeout=10 \
    -max_total_time="$((seconds / 4))" -artifact_prefix="$out/artifacts/paste-" -print_final_stats=1 \
    >"$out/paste_fuzz.log" 2>&1 &
paste_pid=$!

# Small inputs reach every branch; the 512 × 512 reads are covered by the tests.
"$out/fuzz/fuzz_texture_reading" "$out/corpus" "$root/fuzz/regressions" -dict="$root/fuzz/images.dict" -max_len=4096 -max_total_time="$seconds" \
    -artifact_prefix="$out/artifacts/" -print_final_stats=1 2>&1 | tail -n 25
texture_status=${PIPESTATUS[0]}
setup_status=0
wait "$setup_pid" || setup_status=$?
paste_status=0
wait "$paste_pid" || paste_status=$?
echo "setup reader:"
tail -n 8 "$out/setup_fuzz.log"
echo "paste reader:"
tail -n 8 "$out/paste_fuzz.log"
[ "$texture_status" -eq 0 ] && [ "$setup_status" -eq 0 ] && [ "$paste_status" -eq 0 ]
