#!/usr/bin/env python3
"""Turns the official Pix API description (OpenAPI YAML) into a C++ source
that holds it as JSON, for the sandbox's request and answer validation.

Only the prose is left out (description, example, examples), so the file
stays small; every schema keyword is kept as published. The published slips
are mended at load time, in api_description_mends.cpp, not here.

Usage: embed_api_description.py INPUT.yaml OUTPUT.cpp
"""
import json
import sys

import yaml

PROSE = {"description", "example", "examples"}
CHUNK = 12000  # characters per literal: below every compiler's limit


def without_prose(node, in_properties=False):
    if isinstance(node, dict):
        # Inside "properties" the keys are property names, never keywords.
        return {k: without_prose(v, k == "properties" and not in_properties)
                for k, v in node.items() if in_properties or k not in PROSE}
    if isinstance(node, list):
        return [without_prose(v) for v in node]
    return node


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        document = yaml.safe_load(f)
    kept = {k: without_prose(document[k]) for k in ("openapi", "info", "paths", "components") if k in document}
    kept["components"].pop("examples", None)
    text = json.dumps(kept, ensure_ascii=True, separators=(",", ":"), sort_keys=False)
    chunks = [text[i:i + CHUNK] for i in range(0, len(text), CHUNK)]
    with open(target, "w", encoding="ascii") as out:
        out.write("// Generated from the official Pix API description by embed_api_description.py.\n")
        out.write('#include "sim/psp/api_description.h"\n\n')
        out.write("namespace norvex::sim {\n\n")
        out.write("std::string PixApiDescriptionText() {\n")
        out.write("  static const char* const kChunks[] = {\n")
        for chunk in chunks:
            out.write('      R"pixapi(' + chunk + ')pixapi",\n')
        out.write("  };\n")
        out.write("  std::string text;\n")
        out.write("  for (const char* chunk : kChunks) text += chunk;\n")
        out.write("  return text;\n")
        out.write("}\n\n}  // namespace norvex::sim\n")


if __name__ == "__main__":
    main()
