#!/bin/sh
# Runs each fuzz target for a set time, starting from its corpus in the repository.
# What the fuzzer adds goes to BUILD/fuzz/NAME, never into the repository; an input that breaks
# a target is kept as BUILD/fuzz/NAME-crash-… and the run fails. Once fixed, copy that input
# into tests/fuzz/corpus/NAME so that every later test run replays it.
#   fuzz.sh BUILD SECONDS
set -eu
build=$1 seconds=$2
here=$(cd "$(dirname "$0")/.." && pwd)
status=0
for name in integer_conversion truth_value_conversion formula_language practice_files proof_files tree_files safe_text first_order; do
    case $name in formula_language | practice_files | proof_files | tree_files | safe_text | first_order) max_len=4096 ;; *) max_len=256 ;; esac
    mkdir -p "$build/fuzz/$name"
    log="$build/fuzz/$name.log"
    if "$build/tests/fuzz/${name}_fuzz" "$build/fuzz/$name" "$here/tests/fuzz/corpus/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $name: $runs executions in $seconds s, nothing found"
    else
        echo "fuzz $name: FAILED; the fuzzer's report:" >&2
        tail -n 60 "$log" >&2
        status=1
    fi
done
exit $status
