#!/usr/bin/env bash
# Fails, naming each missing protection, unless every given ELF program is
# position independent, has read-only relocations bound at start (RELRO and
# BIND_NOW), calls the stack protector's check and the fortified libc calls.
# Reads the program with readelf alone (binutils), as lintian's hardening
# checks do.
# Usage: check-hardening.sh PROGRAM...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check-hardening.sh PROGRAM..." >&2; exit 2; }

status=0
for program in "$@"; do
    header=$(readelf -hW "$program")
    segments=$(readelf -lW "$program")
    dynamic=$(readelf -dW "$program")
    symbols=$(readelf --dyn-syms -W "$program" | awk '{print $8}' | sed 's/@.*//')
    missing=()
    grep -qE 'Type: +DYN' <<<"$header" && grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" ||
        missing+=("PIE")
    grep -qw GNU_RELRO <<<"$segments" || missing+=("RELRO")
    grep -qE '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || missing+=("BIND_NOW")
    grep -qx '__stack_chk_fail' <<<"$symbols" || missing+=("stack protector")
    grep -qE '^__[a-z0-9_]+_chk$' <<<"$(grep -vx '__stack_chk_fail' <<<"$symbols")" ||
        missing+=("fortified functions")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "check-hardening: $program lacks: $(IFS=,; echo "${missing[*]}" | sed 's/,/, /g')" >&2
        status=1
    else
        echo "check-hardening: $program: PIE, RELRO, BIND_NOW, stack protector, fortified functions"
    fi
done
exit $status
