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
# the benchmarks may include anything; the game includes none of them.
#
# An include is checked however it is written: "engine/view/ShotView.h",
# relative to the including file ("../view/ShotView.h", "ShotView.h"), or in
# angle brackets (<engine/view/ShotView.h>).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

existing() { for dir in "$@"; do [ -d "$dir" ] && echo "$dir"; done; return 0; }
mapfile -t tree_dirs < <(existing engine frontend activities content tests benchmarks tools)
mapfile -t game_dirs < <(existing engine frontend activities)

{
    # First the files of the tree, so that an include can be resolved to one.
    find "${tree_dirs[@]}" -type f -print
    echo "--"
    find "${game_dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 \
        | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' /dev/null
} | awk -v listing=1 '
function layer(path) {
    if (path ~ /^engine\/base\//) return 0
    if (path ~ /^engine\/media\//) return 1
    if (path ~ /^engine\/model\//) return 2
    if (path ~ /^engine\/script\//) return 3
    if (path ~ /^(engine\/view|frontend|activities)\//) return 4
    if (path ~ /^engine\/app\//) return 5
    if (path ~ /^engine\//) return "none"
    return "outside"
}
# "a/b/../c/./d" -> "a/c/d"; "" when it climbs out of the tree.
function normal(path,    n, part, kept, k, i, out) {
    n = split(path, part, "/")
    k = 0
    for (i = 1; i <= n; ++i) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == "..") { if (k == 0) return ""; --k; continue }
        kept[++k] = part[i]
    }
    out = ""
    for (i = 1; i <= k; ++i) out = out (i > 1 ? "/" : "") kept[i]
    return out
}
function dirOf(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "" }
# The file of the tree that the include names, or "" for one from outside
# (the toolkit, the system, a generated file).
function resolve(file, header, quoted,    near) {
    if (quoted) {
        near = normal(dirOf(file) "/" header)
        if (near in inTree) return near
    }
    header = normal(header)
    if (header in inTree) return header
    # Named from the top of the tree, as the build finds it, though missing.
    if (header ~ /^(engine|frontend|activities|content|tests|benchmarks|tools)\//) return header
    return ""
}
listing { if ($0 == "--") listing = 0; else inTree[$0] = 1; next }
{
    split($0, part, ":")
    file = part[1]; line = part[2]
    text = substr($0, length(file) + length(line) + 3)
    quoted = text ~ /include[[:space:]]*"/
    header = text; sub(/^[^"<]*["<]/, "", header); sub(/[">].*$/, "", header)
    own = layer(file)
    if (own == "none") {
        if (!(file in told)) print file ": lies in no layer (engine/ holds base, media, model, script, view and app)"
        told[file] = 1; bad = 1
        next
    }
    target = resolve(file, header, quoted)
    if (target == "") next
    theirs = layer(target)
    if (theirs == "none") {
        print file ":" line ": includes " header ", which lies in no layer"; bad = 1
    } else if (theirs == "outside") {
        print file ":" line ": includes " header ", which is not part of the game"; bad = 1
    } else if (theirs + 0 > own + 0) {
        print file ":" line ": includes " header ", a layer above its own"; bad = 1
    }
}
END {
    if (bad) exit 1
    print "Layers: every include points down."
}'
