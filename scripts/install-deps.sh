#!/usr/bin/env bash
# Installs the Debian packages a mode needs, only when some are missing, so
# repeated runs cost nothing.
#   run      building and running the programs (make run, make cli)
#   package  run's, and what building the Debian package needs (make package)
#   test     package's, and what the tests, fuzzers, benchmarks and the
#            package's test need (make test and the rest); the default
#   list     prints test's packages, one a line, and installs nothing
#            (scripts/check-deps.sh reads them)
# Usage: install-deps.sh [run|package|test|list]
set -euo pipefail
mode=${1:-test}

# Building and running: compilers and build tools, Qt (whose libqt6gui6 holds
# the xcb and offscreen platforms), the metric-compatible Arial and Courier
# New that slips and listings are laid out with. ccache is used when present.
run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
    qt6-translations-l10n fonts-liberation2
)
# The package: the hardening flags and dpkg-shlibdeps (dpkg-dev), file, which
# cpack needs to find the binaries' library dependencies, and the icons
# rendered from the SVG.
package_packages=(
    dpkg-dev file librsvg2-bin
)
# Testing: ccache for the repeated builds, the layout check, the fuzzers'
# compiler, GoogleTest, Google Benchmark, the tests' web server, the desktop
# runs under Xvfb driven through XTest (and a window manager for the frames),
# the ink of rendered pages, a CUPS scheduler with a PDF queue, and the
# package test's checkers.
test_packages=(
    ccache clang-format clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
    xvfb xauth x11-utils libxtst6 openbox imagemagick fonts-dejavu-core
    poppler-utils cups printer-driver-cups-pdf
    lintian appstream
)

case $mode in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test | list) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: $0 [run|package|test|list]" >&2; exit 2 ;;
esac
if [ "$mode" = list ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
