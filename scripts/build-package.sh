#!/usr/bin/env bash
# Builds the Debian package in BUILD_DIR (preset package: the two programs and
# the package's files, no tests, warnings are no errors) and prints the path
# of BUILD_DIR/package/decaventrix_<version>_amd64.deb.
# Usage: build-package.sh [BUILD_DIR]   (default build/package)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/package}
cd "$source_dir"
cmake --preset package -B "$build" >&2
cmake --build "$build" -j "${JOBS:-2}" --target decaventrix decaventrix-cli dvx_package_files >&2
rm -f "$build"/package/decaventrix_*.deb
(cd "$build" && cpack) >&2
deb=("$build"/package/decaventrix_*.deb)
[ -f "${deb[0]}" ] || { echo "build-package: cpack wrote no package" >&2; exit 1; }
realpath "${deb[0]}"
