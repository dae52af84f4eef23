#!/usr/bin/env bash
# Runs the libFuzzer harnesses built in BUILD for SECONDS each; with 0 seconds each harness only
# runs its seed corpus once (the suite's regression run). Names pick harnesses (default: all).
#
#   tests/fuzz/run_all.sh BUILD SECONDS [NAME...]
#
# Each harness keeps what it finds in BUILD/fuzz-corpus/NAME (grown across runs) and writes a
# crashing input as BUILD/fuzz-findings/NAME/crash-*; docs/reliability.md says how to replay one.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for exe in "$build"/bin/fuzz_*; do names+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

failed=()
for name in "${names[@]}"; do
    exe="$build/bin/fuzz_$name"
    corpus="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$corpus" "$findings"
    # Seeds: the inputs kept in the repository, the project's own files of that kind, and what
    # the harness writes itself with the program's own writers (KORVELL_FUZZ_SEED_DIR).
    seeds=()
    [ -d "$here/seeds/$name" ] && seeds+=("$here/seeds/$name")
    case "$name" in
        string_table) seeds+=("$source_dir/data/commentary") ;;
        report_template) seeds+=("$source_dir/data/reports") ;;
    esac
    export KORVELL_FUZZ_SEED_DIR="$corpus"
    if [ "$seconds" -eq 0 ]; then
        args=(-runs=0)
    else
        args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1)
    fi
    echo "== fuzz_$name (${seconds}s)"
    if ! "$exe" "${args[@]}" -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" \
        > "$findings/last-run.log" 2>&1; then
        failed+=("$name")
        tail -n 40 "$findings/last-run.log"
    else
        grep -E "^#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units|stat::peak_rss_mb" \
            "$findings/last-run.log" | tail -n 3 || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]} (see $build/fuzz-findings/)" >&2
    exit 1
fi
echo "fuzz: ${#names[@]} harnesses, no findings"
