"""check_test_properties.py CTEST BUILD_DIR [--only REGEX] [--except TEST]... NAME VALUE [NAME VALUE...]
Checks that every test CTest knows in BUILD_DIR (those whose names REGEX
finds, when given; but the ones excepted) has each property NAME set to, or
listing, VALUE. Prints the tests that lack one and exits 1, or exits 0; no
test to check is a failure too."""

import argparse
import json
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ctest")
    parser.add_argument("build_dir")
    parser.add_argument("--only", type=re.compile)
    parser.add_argument("--except", dest="excepted", action="append", default=[])
    parser.add_argument("properties", nargs="+")
    args = parser.parse_args()
    if len(args.properties) % 2:
        print(f"properties come in NAME VALUE pairs: {args.properties!r}")
        return 1
    pairs = list(zip(args.properties[0::2], args.properties[1::2]))
    listing = subprocess.run([args.ctest, "--test-dir", args.build_dir, "--show-only=json-v1"],
                             capture_output=True, text=True, check=True)
    tests = [t for t in json.loads(listing.stdout)["tests"]
             if t["name"] not in args.excepted and (not args.only or args.only.search(t["name"]))]
    lacking = []
    for test in tests:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        for name, value in pairs:
            have = properties.get(name, [])
            if value not in (have if isinstance(have, list) else [have]):
                lacking.append(f"{test['name']} (has {name} {have!r})")
    print(f"{len(tests)} tests checked for {pairs}")
    for line in lacking:
        print("lacks it: " + line)
    return 1 if lacking or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
