#!/usr/bin/env bash
# The whole set-up on a fresh Debian machine: installs what the project needs, builds it into
# build/, then runs the program, a bout in the terminal, or every test.
#
#   ./korvell.sh                 start the desktop program
#   ./korvell.sh fight [opts]    fight a bout in the terminal (korvell-cli fight)
#   ./korvell.sh test            build and run every test; non-zero exit on any failure
#   ./korvell.sh build           install and build only
#   ./korvell.sh cli [args]      run korvell-cli with any arguments
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/build"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev
    libsqlite3-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "korvell.sh: installing ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_project() {
    install_packages
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build" --parallel "$(nproc)"
}

cmd="${1:-run}"
[ $# -gt 0 ] && shift
case "$cmd" in
    run)
        build_project
        exec "$build/bin/korvell" "$@"
        ;;
    fight)
        build_project
        exec "$build/bin/korvell-cli" fight "$@"
        ;;
    cli)
        build_project
        exec "$build/bin/korvell-cli" "$@"
        ;;
    build)
        build_project
        ;;
    test)
        build_project
        cd "$build"
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
        ;;
    *)
        echo "korvell.sh: unknown command '$cmd' (run, fight, test, build, cli)" >&2
        exit 2
        ;;
esac
