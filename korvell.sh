#!/usr/bin/env bash
# The whole set-up on a fresh Debian machine: installs what the project needs, builds it into
# build/, then runs the program, a bout in the terminal, or every test.
#
#   ./korvell.sh                 start the desktop program
#   ./korvell.sh fight [opts]    fight a bout in the terminal (korvell-cli fight)
#   ./korvell.sh test            build and run every test, then check the installation (an
#                                install into a scratch prefix, run as a new user); non-zero
#                                exit on any failure
#   ./korvell.sh build           install and build only
#   ./korvell.sh package         build the Debian package build/korvell_<version>_<arch>.deb
#   ./korvell.sh cli [args]      run korvell-cli with any arguments
#   ./korvell.sh sanitize        clang build with AddressSanitizer and UndefinedBehaviorSanitizer
#                                into build-sanitize/, then every test under them
#   ./korvell.sh fuzz [SECONDS]  every libFuzzer harness for SECONDS each (default 20), in
#                                build-sanitize/; see docs/reliability.md
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/build"
sanitize_build="$here/build-sanitize"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libsqlite3-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
    clang libclang-rt-dev
    desktop-file-utils appstream dpkg-dev file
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

# clang with ASan and UBSan: every test, the desktop screens included, and the fuzz harnesses.
# The benchmarks stay out: nothing in the suite runs them and they would only cost build time.
build_sanitize() {
    install_packages
    if [ ! -f "$sanitize_build/build.ninja" ]; then
        local launcher=()
        if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
        CXX=clang++ cmake -S "$here" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKORVELL_SANITIZE=ON -DKORVELL_BUILD_BENCH=OFF \
            "${launcher[@]}"
    fi
    cmake --build "$sanitize_build" --parallel "$(nproc)"
}

sanitizer_environment() {
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0"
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
        "$here/tools/check_install.sh" "$build"
        ;;
    package)
        build_project
        cd "$build"
        cpack -G DEB
        ;;
    sanitize)
        build_sanitize
        sanitizer_environment
        cd "$sanitize_build"
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
        ;;
    fuzz)
        seconds="${1:-20}"
        build_sanitize
        sanitizer_environment
        "$here/tests/fuzz/run_all.sh" "$sanitize_build" "$seconds"
        ;;
    *)
        echo "korvell.sh: unknown command '$cmd' (run, fight, test, build, package, cli, sanitize, fuzz)" >&2
        exit 2
        ;;
esac
