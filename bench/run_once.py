#!/usr/bin/env python3
"""Runs each benchmark of a Google Benchmark program once: of every benchmark (a name with its arguments'
values taken out) the instance with the smallest arguments, one iteration. The test build runs every
benchmark program so under the sanitizers, so that a benchmark that crashes, reads out of bounds or reports
an error fails the tests; what it measures there means nothing.

    run_once.py PROGRAM SCRATCH

SCRATCH becomes the program's TMPDIR (made afresh): the programs write their scratch client folders there.
Ends with 1 when the program fails, a chosen benchmark reports an error or does not run.
"""
import json
import os
import re
import shutil
import subprocess
import sys

# Segments of a name that are settings of the run, not arguments ("iterations:1", "real_time").
SETTINGS = re.compile(r"^(iterations|repeats|min_time|min_warmup_time|process_time|real_time|manual_time)\b")


def family_and_arguments(name):
    """The benchmark a name belongs to (its argument values blanked) and its arguments' values."""
    head, *segments = name.split("/")
    key, values = [head], []
    for segment in segments:
        if SETTINGS.match(segment):
            key.append(segment)
            continue
        match = re.fullmatch(r"(.*?)(-?\d+)", segment)
        if match:
            key.append(match.group(1) + "#")
            values.append(int(match.group(2)))
        else:
            key.append(segment)
    return "/".join(key), tuple(values)


def chosen(names):
    """Of each benchmark the instance with the smallest arguments, in the program's order."""
    best = {}
    for name in names:
        family, values = family_and_arguments(name)
        if family not in best or values < best[family][1]:
            best[family] = (name, values)
    picked = {name for name, _ in best.values()}
    return [name for name in names if name in picked]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, scratch = sys.argv[1], os.path.abspath(sys.argv[2])
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    env = dict(os.environ, TMPDIR=scratch)
    listing = subprocess.run([program, "--benchmark_list_tests=true"], env=env, cwd=scratch,
                             stdout=subprocess.PIPE, universal_newlines=True)
    if listing.returncode != 0:
        print(f"run_once: {program} --benchmark_list_tests ended with {listing.returncode}", file=sys.stderr)
        return 1
    names = chosen([line.strip() for line in listing.stdout.splitlines() if line.strip()])
    if not names:
        print(f"run_once: {program} lists no benchmark", file=sys.stderr)
        return 1
    pattern = "^(" + "|".join(re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", n) for n in names) + ")$"
    out = os.path.join(scratch, "once.json")
    # A minimum time of 0: the first iteration is enough (the benchmarks' own fixed iteration counts stand).
    run = subprocess.run([program, "--benchmark_filter=" + pattern, "--benchmark_min_time=0",
                          "--benchmark_out=" + out, "--benchmark_out_format=json"], env=env, cwd=scratch)
    if run.returncode != 0:
        print(f"run_once: {program} ended with {run.returncode}", file=sys.stderr)
        return 1
    try:
        with open(out) as f:
            results = json.load(f)["benchmarks"]
    except (OSError, ValueError, KeyError) as e:
        print(f"run_once: no results from {program}: {e}", file=sys.stderr)
        return 1
    failed = 0
    ran = {r.get("name") for r in results} | {r.get("run_name") for r in results}
    for r in results:
        if r.get("error_occurred"):
            print(f"run_once: {r.get('name')}: {r.get('error_message', 'an error')}", file=sys.stderr)
            failed = 1
    for name in names:
        if name not in ran:
            print(f"run_once: {name} did not run", file=sys.stderr)
            failed = 1
    print(f"run_once: {len(names)} benchmarks of {os.path.basename(program)} ran once"
          + (", with failures" if failed else ""))
    return failed


if __name__ == "__main__":
    sys.exit(main())
