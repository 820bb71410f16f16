#!/usr/bin/env bash
# The hardening check passes a program built with every protection and, for
# each protection taken away in turn, fails naming that one alone: the
# package test relies on it to see a build that lost a flag.
# Usage: check_hardening_test.sh SOURCE_DIR CXX_COMPILER
set -u
source_dir=$1 compiler=$2
command -v readelf >/dev/null || { echo "SKIP: no readelf here"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stack array and a copy of unknown length into it: what the stack
# protector and fortify guard.
cat >"$work/program.cpp" <<'CPP'
#include <cstdio>
#include <cstring>
int main(int argc, char** argv) {
    char line[64];
    std::strcpy(line, argc > 1 ? argv[1] : "");
    std::puts(line);
}
CPP

full="-O2 -fPIE -pie -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now"
# what is taken away | the flags that take it away | what the check must name
cases=(
    "nothing||"
    "PIE|-fno-PIE -no-pie|PIE"
    "RELRO|-Wl,-z,norelro|RELRO"
    "bind now|-Wl,-z,lazy|BIND_NOW"
    "stack protector|-fno-stack-protector|stack protector"
    "fortify|-U_FORTIFY_SOURCE|fortified functions"
)
failed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name flags expected <<<"$entry"
    binary="$work/program-${name// /-}"
    # shellcheck disable=SC2086 # the flags are words
    "$compiler" $full $flags "$work/program.cpp" -o "$binary" 2>"$work/compile.log" ||
        { echo "FAIL: cannot build the program without $name: $(cat "$work/compile.log")"; exit 1; }
    out=$("$source_dir/scripts/check-hardening.sh" "$binary" 2>&1)
    result=$?
    if [ -z "$expected" ]; then
        [ $result = 0 ] || { echo "FAIL: a fully hardened program is refused: $out"; failed=1; }
    elif [ $result = 0 ]; then
        echo "FAIL: without $name the check passes: $out"
        failed=1
    elif ! grep -q "lacks: $expected\$" <<<"$out"; then
        echo "FAIL: without $name the check should name '$expected' alone: $out"
        failed=1
    fi
done
[ $failed = 0 ] && echo "the check passes a hardened program and names each missing protection"
exit $failed
