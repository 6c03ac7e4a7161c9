#!/usr/bin/env python3
"""scripts/test_batches.py: which test folders of one program share a unity batch.

Each case writes a few test folders (a tests/ root with a common/ folder beside them, as the project's) and
checks the batches the script gives them, or its refusal.
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(sys.argv[1], "scripts", "test_batches.py")

# (what, {folder: {file: text}}, size, the expected batches as lists of folders, or None for a refusal)
CASES = [
    ("folders without a common file-local name share a batch",
     {"a": {"ATest.cpp": "namespace { int kA = 1; }\nTEST(A, One) {}\n"},
      "b": {"BTest.cpp": "namespace { int kB = 2; }\nTEST(B, One) {}\n"}}, 8, [["a", "b"]]),
    ("one file-local name in both keeps them apart, in a header as in a source",
     {"a": {"ATest.cpp": "namespace { int Pick(long v) { return 1; } }\n"},
      "b": {"BFixture.h": "namespace { int Pick(int v) { return 2; } }\n", "BTest.cpp": "TEST(B, One) {}\n"},
      "c": {"CTest.cpp": "namespace { int kC = 3; }\n"}}, 8, [["a", "c"], ["b"]]),
    ("a folder with a using-directive ends its batch",
     {"a": {"ATest.cpp": "using namespace shelltest;\nTEST(A, One) {}\n"},
      "b": {"BTest.cpp": "TEST(B, One) {}\n"}}, 8, [["a"], ["b"]]),
    ("a folder that leaves a macro defined ends its batch, the one before it stays",
     {"a": {"ATest.cpp": "TEST(A, One) {}\n"},
      "b": {"BTest.cpp": "#define LINE(x) x\nTEST(B, One) {}\n"},
      "c": {"CTest.cpp": "TEST(C, One) {}\n"}}, 8, [["a", "b"], ["c"]]),
    ("a folder larger than a batch fills batches in order, its rest joins another folder",
     {"a": {f"A{i}Test.cpp": f"TEST(A{i}, One) {{}}\n" for i in range(5)},
      "b": {"BTest.cpp": "TEST(B, One) {}\n"}}, 3, [["a", "a", "a"], ["a", "a", "b"]]),
    ("one class defined in one named namespace by two folders is refused",
     {"a": {"AFixture.h": "namespace shelltest {\nclass Fixture { int a; };\n}\n", "ATest.cpp": "TEST(A, One) {}\n"},
      "b": {"BTest.cpp": "namespace shelltest {\nstruct Fixture { long b; };\n}\n"}}, 8, None),
]


def run(root, folders, size):
    paths = []
    os.makedirs(os.path.join(root, "common"))
    for folder, files in folders.items():
        os.makedirs(os.path.join(root, folder))
        for name, text in files.items():
            path = os.path.join(root, folder, name)
            with open(path, "w") as f:
                f.write(text)
            if name.endswith(".cpp"):
                paths.append(path)
    done = subprocess.run([sys.executable, SCRIPT, str(size)] + sorted(paths), capture_output=True, text=True)
    if done.returncode != 0:
        return None, done.stderr
    found = {}
    for line in done.stdout.splitlines():
        batch, path = line.split(" ", 1)
        found.setdefault(batch, []).append(os.path.basename(os.path.dirname(path)))
    return list(found.values()), done.stderr


def main():
    failures = 0
    for what, folders, size, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            found, errors = run(os.path.join(root, "tests"), folders, size)
        if found != expected:
            failures += 1
            print(f"FAIL: {what}: expected {expected}, got {found} {errors}")
        elif expected is None and "Fixture" not in errors:
            failures += 1
            print(f"FAIL: {what}: the refusal names no class: {errors}")
        else:
            print(f"ok: {what}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
