#!/usr/bin/env bash
# Fails when a source file of the game includes a header from a layer above its
# own. The layers, from the ground up (a file may include its own layer and
# those below):
#   0 engine/base      the global game state, the errors and the seams
#   1 engine/media     sound, music and sprites
#   2 engine/model     the scene model, the database and the ".set" files
#   3 engine/script    the interpreter, the game rules and the pupils' rows
#   4 engine/view, frontend, activities   the screens
#   5 engine/app       start-up and the game's flow: the only place that knows them all
# A lower layer reaches a higher one only through an interface of its own that
# engine/app installs at start-up. The content compiler, the tools, the tests and
# the benchmarks may include anything.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

find engine frontend activities -type f \( -name '*.h' -o -name '*.cpp' \) -print0 \
    | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null \
    | awk '
function layer(path) {
    if (path ~ /^engine\/base\//) return 0
    if (path ~ /^engine\/media\//) return 1
    if (path ~ /^engine\/model\//) return 2
    if (path ~ /^engine\/script\//) return 3
    if (path ~ /^(engine\/view|frontend|activities)\//) return 4
    if (path ~ /^engine\/app\//) return 5
    if (path ~ /^engine\//) return "none"
    return ""
}
{
    split($0, part, ":")
    file = part[1]; line = part[2]
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
    own = layer(file); theirs = layer(header)
    if (own == "none") {
        if (!(file in told)) print file ": lies in no layer (engine/ holds base, media, model, script, view and app)"
        told[file] = 1; bad = 1
    } else if (theirs == "none") {
        print file ":" line ": includes " header ", which lies in no layer"; bad = 1
    } else if (theirs != "" && theirs + 0 > own + 0) {
        print file ":" line ": includes " header ", a layer above its own"; bad = 1
    }
}
END {
    if (bad) exit 1
    print "Layers: every include points down."
}'
