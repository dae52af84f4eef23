#!/usr/bin/env bash
# Checks the installation as a new user meets it: installs the build into a scratch prefix, runs
# both programs from there with a scratch HOME (no --home, no KORVELL_HOME), and checks that each
# keeps its store in the per-user data folder, that the installed files were never written, and
# that the menu entry, the software-centre metadata and the manual pages are sound.
#
#   tools/check_install.sh BUILD_FOLDER
set -euo pipefail

build="${1:?usage: $0 BUILD_FOLDER}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app_id=org.korvellworks.Korvell
started=$SECONDS

scratch="$(mktemp -d "${TMPDIR:-/tmp}/korvell-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
user_home="$scratch/home"
store="$user_home/.local/share/korvell"

fail() {
    echo "install check: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

for f in bin/korvell bin/korvell-cli share/korvell/commentary/fixed.txt share/korvell/roster/fighters.json \
    share/korvell/reports/rankings.template share/korvell/pictures/1000.svg \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/256x256/apps/$app_id.png" \
    share/man/man1/korvell.1 share/man/man1/korvell-cli.1; do
    [ -f "$prefix/$f" ] || fail "$f was not installed"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "the menu entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" ||
    { cat "$scratch/appstream.log" >&2; fail "the metadata does not validate"; }

# The newest release in the metadata is the version the programs report.
version="$("$prefix/bin/korvell-cli" --version | head -n 1 | sed 's/^Korvell 2001 //')"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata has no release entry for version $version"

# The manual pages carry what --help says, and format without complaint.
for page in korvell korvell-cli; do
    grep -q '^\.SH SYNOPSIS' "$prefix/share/man/man1/$page.1" || fail "$page.1 has no synopsis"
    grep -q '\\-\\-home' "$prefix/share/man/man1/$page.1" || fail "$page.1 does not describe --home"
    if command -v man >/dev/null; then
        warnings="$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)"
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    fi
done

# From here on nothing under the prefix may change: the installed data is read-only.
touch "$scratch/stamp"
sleep 0.01

as_new_user() {
    env -u KORVELL_HOME -u KORVELL_RESOURCES -u XDG_DATA_HOME HOME="$user_home" \
        QT_QPA_PLATFORM=offscreen "$@"
}

as_new_user "$prefix/bin/korvell-cli" list groups >/dev/null || fail "korvell-cli list groups failed"
[ -f "$store/Data/Korvell.db" ] || fail "no store under $store"
as_new_user "$prefix/bin/korvell-cli" paths | grep -q '^AppPath rule: per-user data folder' ||
    fail "korvell-cli paths does not name the per-user data folder"
as_new_user "$prefix/bin/korvell" --demo --demo-speed 0 --exit-after >"$scratch/demo.log" 2>&1 ||
    { cat "$scratch/demo.log" >&2; fail "the desktop program's demo bout failed"; }
[ -f "$store/Commentary.txt" ] || fail "the demo bout left no Commentary.txt in $store"

changed="$(find "$prefix" -newer "$scratch/stamp")"
[ -z "$changed" ] || fail "the programs wrote into the installation: $changed"

echo "install check passed in $((SECONDS - started)) s"
