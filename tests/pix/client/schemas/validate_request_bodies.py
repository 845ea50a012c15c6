"""Validates request bodies printed by request_bodies against the schemas of
the official Pix API description (OpenAPI YAML).

Usage: validate_request_bodies.py <openapi.yaml> <request_bodies executable>
"""
import json
import re
import subprocess
import sys

import jsonschema
import yaml

RFC3339 = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$")
DATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")


def mend(node):
    """Mends two slips of the description that would make every body fail:
    - some patterns are written as JavaScript literals ("/^\\d{11}$/"), which
      as JSON Schema regexes match nothing;
    - some "oneOf" alternatives ("saque" or "troco"; "descontoDataFixa" or
      "valorPerc") name their property without requiring it, so a body
      matches both alternatives and fails; each such alternative is made to
      require its one property, which is what the text around them says."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "pattern" and isinstance(value, str) and len(value) > 2 \
                    and value.startswith("/") and value.endswith("/"):
                node[key] = value[1:-1]
            elif key == "oneOf" and isinstance(value, list):
                for branch in value:
                    props = branch.get("properties") if isinstance(branch, dict) else None
                    if props and len(props) == 1 and "required" not in branch:
                        branch["required"] = list(props)
                mend(value)
            else:
                mend(value)
    elif isinstance(node, list):
        for item in node:
            mend(item)


def main():
    description_path, executable = sys.argv[1], sys.argv[2]
    with open(description_path, encoding="utf-8") as f:
        description = yaml.load(f, Loader=getattr(yaml, "CSafeLoader", yaml.SafeLoader))
    mend(description)

    checker = jsonschema.FormatChecker()
    checker.checks("date-time")(lambda v: not isinstance(v, str) or bool(RFC3339.match(v)))
    checker.checks("date")(lambda v: not isinstance(v, str) or bool(DATE.match(v)))
    resolver = jsonschema.RefResolver(base_uri="", referrer=description)

    output = subprocess.run([executable], check=True, capture_output=True, text=True).stdout
    failures = 0
    checked = 0
    for line in output.splitlines():
        name, body = line.split(" ", 1)
        schema = {"$ref": "#/components/schemas/" + name}
        validator = jsonschema.Draft7Validator(schema, resolver=resolver, format_checker=checker)
        errors = list(validator.iter_errors(json.loads(body)))
        checked += 1
        if errors:
            failures += 1
            print(f"FAIL {name}: {body}")
            for error in errors:
                print(f"  at {list(error.absolute_path)}: {error.message}")
        else:
            print(f"ok   {name}: {body}")
    if checked == 0:
        print("no bodies were printed")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
