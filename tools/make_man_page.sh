#!/bin/sh
# Writes a program's manual page from its own --help, so the page never lists an option or a
# command the program does not have. The install step runs it on the built programs.
#
#   tools/make_man_page.sh PROGRAM NAME SUMMARY VERSION OUT
#
# The help's "Usage:" line becomes the synopsis; a line ending with ':' at the left margin
# ("Options:", "Commands:") starts a section; an entry indented by two spaces ("  --home DIR
# text") becomes a tagged paragraph whose text may go on over more-indented lines; anything
# else is running text.
set -eu
if [ $# -ne 5 ]; then
    echo "usage: $0 PROGRAM NAME SUMMARY VERSION OUT" >&2
    exit 2
fi
program=$1 name=$2 summary=$3 version=$4 out=$5

help=$("$program" --help) || { echo "$0: '$program --help' failed" >&2; exit 1; }
tmp="$out.tmp-$$"
trap 'rm -f "$tmp"' EXIT

printf '%s\n' "$help" | awk -v name="$name" -v summary="$summary" -v version="$version" '
# Backslashes, minus signs and a leading dot or quote mean something to the formatter.
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.\x27]/) s = "\\&" s
    return s
}
function flush() {
    if (term != "") { print ".TP"; print esc(term); if (text != "") print esc(text) }
    term = ""; text = ""
}
BEGIN {
    print ".\\\" Written from \"" name " --help\" by tools/make_man_page.sh; edit the program, not this."
    print ".TH " toupper(name) " 1 \"\" \"Korvell 2001 " version "\" \"User Commands\""
    print ".SH NAME"
    print esc(name) " \\- " esc(summary)
}
/^Usage: / {
    line = substr($0, 8)
    sub(/^[^ ]*\//, "", line)   # Qt prints the program with its folder
    print ".SH SYNOPSIS"
    print esc(line)
    description = 1   # the heading waits for text to go under it
    next
}
/^[A-Z][A-Za-z ]*:$/ {
    flush(); paragraph = 0; description = 0
    print ".SH " toupper(substr($0, 1, length($0) - 1))
    next
}
/^  [^ ]/ {
    flush(); paragraph = 0
    entry = substr($0, 3)
    split_at = match(entry, /   */)
    if (split_at) {
        term = substr(entry, 1, split_at - 1)
        text = substr(entry, split_at + RLENGTH)
    } else {
        term = entry
    }
    next
}
/^   / && term != "" {
    line = $0; sub(/^ +/, "", line)
    text = text == "" ? line : text " " line
    next
}
# A blank line parts running text; before a heading or an entry it is not needed.
/^$/ { flush(); paragraph = 1; next }
{
    flush()
    if (description) print ".SH DESCRIPTION"
    else if (paragraph) print ".PP"
    description = 0
    paragraph = 0
    print esc($0)
}
END { flush() }
' >"$tmp"
mv "$tmp" "$out"
trap - EXIT
