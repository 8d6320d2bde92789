#!/usr/bin/env bash
# The layer check on a small tree of its own: each way of writing an include
# that breaks the layers is caught, and the tree without them passes.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/engine/{base,model,view} "$tree"/content/compiler "$tree"/tests/support "$tree"/activities/Quiz
touch "$tree"/engine/base/Errors.h "$tree"/engine/view/ShotView.h "$tree"/content/compiler/HouseCompiler.h \
      "$tree"/tests/support/TestSupport.h
good='#include "engine/base/Errors.h"
#include "../base/Errors.h"
#include <engine/base/Errors.h>
#include <QString>
#include "moc_Generated.cpp"'
echo "$good" > "$tree"/engine/model/Good.cpp
echo '#include "ShotView.h"' > "$tree"/engine/view/Near.cpp

failures=0
expect() {
    local what="$1" output
    if output="$(bash "$check" "$tree" 2>&1)"; then
        [ "$2" = pass ] && return
        echo "FAIL: $what: the check passed"; failures=$((failures + 1)); return
    fi
    if [ "$2" = pass ]; then
        echo "FAIL: $what: $output"; failures=$((failures + 1))
    elif ! grep -qF -- "$2" <<<"$output"; then
        echo "FAIL: $what: expected \"$2\" in: $output"; failures=$((failures + 1))
    fi
}

expect "a tree that keeps its layers" pass
while IFS='|' read -r what include expected; do
    echo "$include" > "$tree"/engine/model/Bad.cpp
    expect "$what" "engine/model/Bad.cpp:1: includes $expected"
    rm "$tree"/engine/model/Bad.cpp
done <<'CASES'
written from the top|#include "engine/view/ShotView.h"|engine/view/ShotView.h, a layer above its own
written relative|#include "../view/ShotView.h"|../view/ShotView.h, a layer above its own
in angle brackets|#include <engine/view/ShotView.h>|engine/view/ShotView.h, a layer above its own
with blanks inside|  #  include   <engine/view/ShotView.h>|engine/view/ShotView.h, a layer above its own
the content compiler|#include "content/compiler/HouseCompiler.h"|content/compiler/HouseCompiler.h, which is not part of the game
the content compiler, relative|#include "../../content/compiler/HouseCompiler.h"|../../content/compiler/HouseCompiler.h, which is not part of the game
the tests' support|#include <tests/support/TestSupport.h>|tests/support/TestSupport.h, which is not part of the game
CASES

echo '#include "../../tests/support/TestSupport.h"' > "$tree"/activities/Quiz/Quiz.cpp
expect "an activity with the tests' support" "activities/Quiz/Quiz.cpp:1: includes ../../tests/support/TestSupport.h, which is not part of the game"

exit $((failures > 0))
