#!/usr/bin/env bash
# Fails when a project include reaches upward in the layering of
# ARCHITECTURE.md: platform knows nothing of Pix, TEF or the host; the Pix
# client knows nothing of its window; the TEF client draws nothing (no
# platform/ui) and knows nothing of its window; Pix and TEF never meet below
# the host; the stand-ins use the platform and the vendors' published
# constants only. Tools, tests, benchmarks and fuzzers may include anything.
# Also fails on a cycle between two folders of the same layer.
#   scripts/check_layering.sh [ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

python3 - <<'PY'
import re, subprocess, sys
from collections import defaultdict

# Layer (folder prefix) -> include prefixes it may use besides its own folder.
# The longest matching layer applies.
PIX_CLIENT = ["platform/", "pix/client/schemas/"]
ALLOWED = {
    "platform/": ["platform/"],
    "pix/client/schemas/": PIX_CLIENT,
    "pix/client/brcode/": PIX_CLIENT + ["pix/client/brcode/"],
    "pix/client/core/": PIX_CLIENT + ["pix/client/brcode/", "pix/client/core/"],
    "pix/client/psp/": PIX_CLIENT + ["pix/client/brcode/", "pix/client/core/", "pix/client/psp/"],
    "pix/checkout/": ["platform/", "pix/client/", "pix/checkout/"],
    "tef/client/": ["platform/", "tef/client/"],
    "tef/checkout/": ["platform/", "tef/client/", "tef/checkout/"],
    "host/": ["platform/", "pix/", "tef/", "host/"],
    # A stand-in models the other party: our platform helpers and the
    # vendors' published codes, never our client's own records.
    "sim/": ["platform/", "sim/", "pix/client/brcode/", "pix/client/schemas/pix_formats.h",
             "tef/client/pgweb_codigos.h", "tef/client/clisitef_funcoes.h"],
}
# Below the windows nothing draws.
FORBIDDEN = {
    "pix/client/": ["platform/ui/"],
    "tef/client/": ["platform/ui/"],
}
UNCHECKED = ("tools/", "tests/", "bench/", "fuzz/")
TOP = {"platform", "pix", "tef", "host", "sim", "tools", "tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path, table):
    best = None
    for prefix in table:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best)):
            best = prefix
    return best


def folder(path):
    return path.rsplit("/", 1)[0] + "/"


problems = []
edges = defaultdict(set)  # folder -> folders it includes from, inside one layer
files = subprocess.run(["git", "ls-files", "*.h", "*.cpp", "*.c"], check=True, capture_output=True, text=True)
for path in files.stdout.splitlines():
    if not path or path.startswith(UNCHECKED):
        continue
    layer = layer_of(path, ALLOWED)
    if layer is None:
        continue
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, text in enumerate(source, 1):
            match = INCLUDE.match(text)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1)
            if target.split("/", 1)[0] not in TOP or target.startswith(folder(path)):
                continue
            allowed = any(target.startswith(p) for p in ALLOWED[layer])
            banned = [p for p in FORBIDDEN.get(layer_of(path, FORBIDDEN) or "", []) if target.startswith(p)]
            if not allowed or banned:
                problems.append(f"{path}:{number}: includes \"{target}\" (upward or sideways for {layer})")
            elif layer == layer_of(target, ALLOWED):
                edges[folder(path)].add(folder(target))

# Folders of one layer (the platform's, say) may use each other, but never in a circle.
state, stack = {}, []


def visit(node):
    state[node] = "open"
    stack.append(node)
    for nxt in sorted(edges.get(node, ())):
        if state.get(nxt) == "open":
            cycle = stack[stack.index(nxt):] + [nxt]
            problems.append("include cycle between folders: " + " -> ".join(cycle))
        elif nxt not in state:
            visit(nxt)
    stack.pop()
    state[node] = "done"


for node in sorted(edges):
    if node not in state:
        visit(node)

for problem in problems:
    print("check_layering: " + problem)
if problems:
    sys.exit(1)
print("check_layering: no include reaches upward")
PY
