#!/usr/bin/env bash
# Runs one libFuzzer target of tests/fuzz.
#
#   run_fuzz.sh replay FUZZER SEEDS REGRESSIONS
#       runs every seed and every saved regression input once
#   run_fuzz.sh run FUZZER SECONDS WORK SEEDS REGRESSIONS
#       fuzzes for SECONDS, growing the working corpus WORK from the seeds and
#       the regression inputs; prints libFuzzer's closing figures
#
# An input that stops the fuzzer (crash, sanitizer report, failed check,
# leak, timeout) is copied into REGRESSIONS under its content's hash, so that
# every input that ever failed is replayed from then on; commit it.
set -uo pipefail

die() { echo "run_fuzz.sh: $*" >&2; exit 2; }

# Seconds one input may take before it counts as a hang, and the memory a run
# may use; a picture of the largest accepted size takes well under a second.
OPTIONS=(-timeout=25 -rss_limit_mb=2560 -print_final_stats=1)
# New inputs stay small while fuzzing: every header, chunk and line the
# parsers look at fits, and the megabyte pictures among the seeds are read
# cut to this size (the replay runs them whole).
MAX_LEN=16384
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

keep_failures() {  # artifact folder, regressions folder
    local found=0 file
    for file in "$1"/crash-* "$1"/leak-* "$1"/timeout-* "$1"/oom-*; do
        [ -f "$file" ] || continue
        found=1
        mkdir -p "$2"
        cp "$file" "$2/$(basename "$file")"
        echo "run_fuzz.sh: kept $file as regression input $2/$(basename "$file")" >&2
    done
    return $found
}

inputs_of() {  # folders: prints each that holds at least one file
    local dir
    for dir in "$@"; do
        [ -d "$dir" ] && [ -n "$(ls -A "$dir" 2>/dev/null)" ] && echo "$dir"
    done
}

mode=${1:-}
case $mode in
    replay)
        [ $# -eq 4 ] || die "usage: replay FUZZER SEEDS REGRESSIONS"
        fuzzer=$2 seeds=$3 regressions=$4
        [ -x "$fuzzer" ] || die "no fuzzer $fuzzer"
        [ -n "$(ls -A "$seeds" 2>/dev/null)" ] || die "no seeds in $seeds"
        # Each file on its own, so a failure names the input that caused it.
        files=()
        for dir in "$seeds" "$regressions"; do
            [ -d "$dir" ] || continue
            while IFS= read -r -d '' f; do files+=("$f"); done \
                < <(find "$dir" -maxdepth 1 -type f ! -name '.*' ! -name '*.md' -print0 | sort -z)
        done
        echo "replaying ${#files[@]} inputs"
        "$fuzzer" "${OPTIONS[@]}" -runs=1 "${files[@]}"
        ;;
    run)
        [ $# -eq 6 ] || die "usage: run FUZZER SECONDS WORK SEEDS REGRESSIONS"
        fuzzer=$2 seconds=$3 work=$4 seeds=$5 regressions=$6
        [ -x "$fuzzer" ] || die "no fuzzer $fuzzer"
        mkdir -p "$work/corpus" "$work/artifacts"
        rm -f "$work"/artifacts/*
        mapfile -t corpora < <(inputs_of "$seeds" "$regressions")
        "$fuzzer" "${OPTIONS[@]}" -max_len=$MAX_LEN -max_total_time="$seconds" -artifact_prefix="$work/artifacts/" \
            "$work/corpus" "${corpora[@]}" 2>&1 | tee "$work/last-run.log" | grep -v '^#[0-9]*.*\(NEW\|REDUCE\|pulse\)'
        status=${PIPESTATUS[0]}
        keep_failures "$work/artifacts" "$regressions"
        kept=$?
        echo "--- $(basename "$fuzzer"), $seconds s: closing figures"
        grep -E '^(stat::|#[0-9]+ *DONE)|Done [0-9]+ runs' "$work/last-run.log" | tail -8
        [ "$status" -eq 0 ] && [ "$kept" -eq 0 ]
        ;;
    *)
        die "usage: run_fuzz.sh replay|run ..."
        ;;
esac
