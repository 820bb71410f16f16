#!/usr/bin/env bash
# Fails when a file of the program includes a header of a library that lies
# above its own in the layer order: the order in which src/CMakeLists.txt
# builds the libraries, bottom first, as configure wrote it to
# BUILD_DIR/layers.txt ("kind library folder files..." a line). The compiler
# already refuses most such includes, since a library sees only the headers
# of what it links; this also catches the rest, such as one subsystem's
# window including another's through a core that both of them see.
# A header belongs to the library that compiles its .cpp; a header without
# one to the lowest library of its folder, a Qt one if it includes Qt.
# Usage: check-layers.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=${1:?usage: check-layers.sh SOURCE_DIR BUILD_DIR}/src
layers=${2:?usage: check-layers.sh SOURCE_DIR BUILD_DIR}/layers.txt
[ -f "$layers" ] || { echo "check-layers: $layers not found (configure first)" >&2; exit 2; }

find "$src" -name '*.h' | sort | awk -v layers="$layers" -v src="$src/" '
function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
function name(path) { sub(/^.*\//, "", path); return path }
function usesQt(path,    line, found) {
    found = 0
    while ((getline line < path) > 0) {
        if (line ~ /^#include <Q/) { found = 1 }
    }
    close(path)
    return found
}
BEGIN {
    while ((getline line < layers) > 0) {
        ++rank
        split(line, field, " ")
        library[rank] = field[2]
        if (!((field[3], field[1]) in lowest)) { lowest[field[3], field[1]] = rank }
        if (!(field[3] in lowestAny)) { lowestAny[field[3]] = rank }
        for (i = 4; i in field; ++i) { rankOf[field[i]] = rank; files[++count] = field[i] }
    }
    close(layers)
}
{
    header = $0
    twin = header; sub(/\.h$/, ".cpp", twin)
    if (twin in rankOf) {
        rankOf[header] = rankOf[twin]
    } else {
        kind = usesQt(header) ? "qt" : "core"
        if ((folder(header), kind) in lowest) { rankOf[header] = lowest[folder(header), kind] }
        else if (folder(header) in lowestAny) { rankOf[header] = lowestAny[folder(header)] }
    }
    if (header in rankOf) { files[++count] = header }
    byName[name(header)] = header
}
END {
    for (n = 1; n <= count; ++n) {
        file = files[n]
        while ((getline line < file) > 0) {
            if (line !~ /^#include "/) { continue }
            included = line; sub(/^#include "/, "", included); sub(/".*$/, "", included)
            target = byName[name(included)]
            if (target == "" || !(target in rankOf) || rankOf[target] <= rankOf[file]) { continue }
            printf "%s (%s) includes %s of %s, a layer above it\n", substr(file, length(src) + 1),
                   library[rankOf[file]], included, library[rankOf[target]] > "/dev/stderr"
            ++bad
        }
        close(file)
    }
    if (bad) { printf "check-layers: %d include(s) run up the layer order of src/CMakeLists.txt\n", bad > "/dev/stderr"; exit 1 }
    printf "check-layers: %d files, every include runs down the layers\n", count
}'
