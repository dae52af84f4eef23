#!/bin/sh
# Regenerates the stored references that pin what bouts write, after a change to the commentary
# texts or the rules that changes them on purpose:
#   tests/commentary/references/*.txt   Commentary.txt of a handful of seeded bouts
#   tests/engine/bench_signature.txt     the bench signature (korvell-cli bench --bouts 60)
# Commit the new references together with the change, saying why they moved.
#
# Usage: tools/update-references.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}

cmake --build "$build" --parallel 2 --target test_commentary korvell-cli korvell_data
KORVELL_UPDATE_REFERENCES=1 "$build/bin/test_commentary" \
    --gtest_filter='CommentaryReferences.*' --gtest_brief=1

signature_file=tests/engine/bench_signature.txt
bouts=$(sed -n 's/^bouts //p' "$signature_file")
seed=$(sed -n 's/^seed //p' "$signature_file")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
signature=$("$build/bin/korvell-cli" --home "$home" bench --bouts "$bouts" --seed "$seed" |
    sed -n 's/^signature //p')
[ -n "$signature" ] || { echo "korvell-cli bench printed no signature" >&2; exit 1; }
sed -i "s/^signature .*/signature $signature/" "$signature_file"

git status --short tests/commentary/references "$signature_file"
