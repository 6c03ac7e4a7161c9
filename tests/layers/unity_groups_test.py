#!/usr/bin/env python3
"""scripts/unity_groups.py: which sources may share a unity batch.

Each case writes two sources and says whether the script may batch them together: never when a name one
declares with internal linkage is a name the other uses (a redefinition, or a file-local helper that would
become a candidate of the other source's call), and never for a source that leaves a macro defined (or
undefines one it did not define, or includes a header under its own macro), has a using-directive at
namespace scope or an extern "C" entry point; a macro it undefines again is fine, and the names its body
uses count as used. With --renamed-entries (the fuzz targets of
the replay program, whose batch renames each one's entry points) an entry point keeps no source alone, and the
rest of the rule holds. With --alone datalayer/ a source that includes the data layer's headers compiles
on its own.
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(sys.argv[1], "scripts", "unity_groups.py")

CASES = [
    # (what, first source, second source, may share a batch)
    ("unrelated sources", "namespace { int kA = 1; }\nvoid A() {}\n", "namespace { int kB = 2; }\nvoid B() {}\n", True),
    ("one anonymous constant in both", "namespace { constexpr int kMessages[] = {1}; }\n",
     "namespace {\nconstexpr unsigned kMessages[] = {2, 3};\n}\n", False),
    ("an internal helper the other calls by name", "namespace { int Pick(long v) { return 1; } }\n",
     "int Pick(int v);\nint Use() { return Pick(3); }\n", False),
    ("a static function at file scope", "static void Log(const char* s) {}\n", "void F() { Log(\"x\"); }\n", False),
    ("a const at namespace scope", "const int kLimit = 3;\n", "int G() { return kLimit; }\n", False),
    ("an enumerator of an unscoped enum", "namespace { enum Column { kName, kLevel }; }\n",
     "int H() { int kLevel = 2; return kLevel; }\n", False),
    ("a class in an anonymous namespace", "namespace { struct Row { int a; }; }\n",
     "namespace { struct Row { long b; }; }\n", False),
    ("a constructor's const parameter makes no initializer a file-local name",
     "L::L(const int& v) : W(v) {}\n", "int W(int v) { return v; }\nint Use() { return W(2); }\n", True),
    ("a member defined out of its class is no file-local name",
     "struct A { const char* Name() const; };\nconst char* A::Name() const { return \"a\"; }\n",
     "struct B { int Other(); };\nint B::Other() { return 1; }\n", True),
    ("names in comments and strings do not count", "namespace { int kSeen = 1; } // kOther\n",
     "const char* k = \"kSeen\"; /* kSeen */\nint kOther;\n", True),
    ("a macro definition", "#define LIMIT 4\nint A() { return LIMIT; }\n", "int B() { return 1; }\n", False),
    ("a macro undefined again after its use",
     "#define BIND(x) Bind(x)\nint Bind(int);\nint A() { return BIND(1); }\n#undef BIND\n", "int B() { return 1; }\n", True),
    ("a file-local name another source's undefined macro uses",
     "#define BIND(x) Helper(x)\nint Helper(int);\nint A() { return BIND(1); }\n#undef BIND\n",
     "namespace { int Helper(long v) { return 0; } }\n", False),
    ("a macro undefined and defined again", "#define N 1\n#undef N\n#define N 2\nint A() { return N; }\n",
     "int B() { return 1; }\n", False),
    ("a macro it did not define undefined", "#undef assert\nint A() { return 1; }\n", "int B() { return 1; }\n",
     False),
    ("a header read under its macro", "#define WANT_EXTRAS\n#include \"extras.h\"\n#undef WANT_EXTRAS\n",
     "int B() { return 1; }\n", False),
    ("a using-directive", "namespace n { int v; }\nusing namespace n;\n", "int B() { return 1; }\n", False),
    ("a using-declaration brings in its last name",
     "namespace n { int Pick(int v); }\nusing n::Pick;\nint A() { return Pick(1); }\n",
     "int Pick(long v);\nint B() { return Pick(2); }\n", False),
    ("a using-declaration does not make its namespace file-local",
     "namespace n { int Pick(int v); }\nusing n::Pick;\nint A() { return Pick(1); }\n",
     "namespace n { int Other(); }\nint B() { return n::Other(); }\n", True),
    ("an exported entry point", "extern \"C\" int Entry() { return 0; }\n", "int B() { return 1; }\n", False),
    ("a template's parameter is no file-local name",
     "namespace { template <class T> T* ById(int id) { return nullptr; } }\n",
     "template <class T> T First(const T& v) { return v; }\n", True),
    ("a file-local template's own name still is",
     "namespace { template <class T, template <class> class H = Box> T* Pick(H<T>& v) { return nullptr; } }\n",
     "int* Use(Box<int>& b) { return Pick(b); }\n", False),
]

# (what, first source, second source, may share a batch) under --renamed-entries
RENAMED_ENTRY_CASES = [
    ("two fuzz targets' entry points",
     "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char* d, unsigned long n) { return 0; }\n",
     "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char* d, unsigned long n) { return 1; }\n", True),
    ("two fuzz targets with one file-local helper",
     "namespace { int kIds[] = {1}; }\nextern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) "
     "{ return kIds[0]; }\n",
     "namespace { int kIds[] = {2}; }\nextern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) "
     "{ return kIds[0]; }\n", False),
    ("a fuzz target that defines a macro", "#define N 4\nextern \"C\" int LLVMFuzzerInitialize(int*, char***) { return N; }\n",
     "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n", False),
]


# (what, first source, second source, may share a batch) under --alone datalayer/
ALONE_CASES = [
    ("a source of the data layer's headers and one without",
     '#include "datalayer/GameData.h"\nint A() { return 1; }\n', '#include "services/web/Web.h"\nint B() { return 2; }\n',
     False),
    ("two sources of the data layer's headers",
     '#include "datalayer/GameData.h"\nint A() { return 1; }\n', '#include "datalayer/CItemDAO.h"\nint B() { return 2; }\n',
     False),
    ("a source that reaches the data layer through a project header",
     '#include "services/formula/FormulaDataSource.h"\nint A() { return 1; }\n', 'int B() { return 2; }\n', False),
    ("two sources of other headers",
     '#include "services/web/Web.h"\nint A() { return 1; }\n', '#include "platform/Log.h"\nint B() { return 2; }\n',
     True),
]


def batches(folder, first, second, options=()):
    paths = []
    for name, text in (("a.cpp", first), ("b.cpp", second)):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        paths.append(path)
    out = subprocess.run([sys.executable, SCRIPT, *options, "8"] + paths, capture_output=True, text=True, check=True).stdout
    return {line.split(" ", 1)[1]: line.split(" ", 1)[0] for line in out.splitlines()}, paths


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        cases = [(c, ()) for c in CASES] + [(c, ("--renamed-entries",)) for c in RENAMED_ENTRY_CASES] + \
            [(c, ("--alone", "datalayer/")) for c in ALONE_CASES]
        for (what, first, second, together), options in cases:
            found, (a, b) = batches(folder, first, second, options)
            shared = a in found and found.get(a) == found.get(b)
            if shared != together:
                failures += 1
                print(f"FAIL {what}: expected {'one batch' if together else 'apart'}, got {found}")
    if failures:
        sys.exit(1)
    print(f"{len(cases)} cases passed")


if __name__ == "__main__":
    main()
