#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. A folder may use only the
# folders listed before it (and itself); tests/ and bench/ may use anything, and app/ sits on top.
# Usage: tools/check_layers.sh   (from anywhere inside the repository; checks the tracked files)
set -euo pipefail
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"

# Bottom layer first; the same order as the top-level CMakeLists.txt.
LAYERS=(platform/engine platform/tween platform/sdk util core gameplay ui services devtools
        platform/backend app)

awk -v layers="${LAYERS[*]}" '
    BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
    # The layer a path belongs to: its first folder, or the first two for platform/.
    function layer(path,    parts) {
        split(path, parts, "/")
        if (parts[1] == "platform") return (("platform/" parts[2]) in rank) ? "platform/" parts[2] : ""
        return (parts[1] in rank) ? parts[1] : ""
    }
    FNR == 1 {
        own = layer(FILENAME)
        if (FILENAME ~ /^(tests|bench)\//) own = ""
    }
    own != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
        target = $0
        sub(/^[^"]*"/, "", target)
        sub(/".*$/, "", target)
        used = layer(target)
        if (used != "" && rank[used] > rank[own]) {
            printf "%s:%d: includes \"%s\": %s sits above %s\n", FILENAME, FNR, target, used, own
            bad = 1
        }
    }
    END {
        if (bad) {
            print "Layers, bottom first: " layers
            print "Mend it by moving the shared piece down to a layer both may use, or by handing the"
            print "lower layer an interface that the upper one implements."
            exit 1
        }
    }
' $(git ls-files -- '*.h' '*.cpp')
