#!/usr/bin/env python3
"""Sorts the sources of a test program made of several test folders into unity batches.

Usage: test_batches.py SIZE SOURCE...   prints "<batch> <source>" per line (every source gets a batch).

A test folder's sources always compile together, in order, as they did when each folder was a program of its
own (a folder of more than SIZE sources fills batches of SIZE in order). Folders then share batches of up to
SIZE sources, so that a folder of two sources does not pay for GoogleTest's and the project's headers alone:
- a folder joins a batch only when no file-local name its sources and headers declare (an anonymous
  namespace's names, `static` and `const` at namespace scope) is declared by another folder of the batch, so
  that a helper of one folder never becomes an overload the other folder's calls may pick;
- a folder whose sources leave a macro defined or hold a using-directive at namespace scope is the last of
  its batch: nothing after it reads its sources' code under them.
A class that two different files define in one named namespace is one class to the linker, which keeps one
of the two definitions for both (the compiler says nothing): the script names both files and fails.
"""
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unity_groups  # noqa: E402

# GoogleTest's macros read as functions defined at namespace scope.
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "INSTANTIATE_TEST_SUITE_P",
               "TYPED_TEST_SUITE", "REGISTER_TYPED_TEST_SUITE_P", "TYPED_TEST_SUITE_P"}
USING_DIRECTIVE = re.compile(r"^[ \t]*using[ \t]+namespace\b[^;]*;", re.M)
MACRO_LINE = re.compile(r"^[ \t]*#[ \t]*(?:define|undef)\b(?:\\\n|[^\n])*", re.M)
IDENT = re.compile(r"[A-Za-z_]\w*$")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def file_local_names(text):
    """The file-local names a source or header declares, and whether it must end its batch."""
    closes = bool(USING_DIRECTIVE.search(text)) or unity_groups.strip(text) is None
    scanned = unity_groups.names(MACRO_LINE.sub("", USING_DIRECTIVE.sub("", text)))
    declared = scanned[0] if scanned else set()
    return declared - TEST_MACROS, closes


def named_classes(text):
    """The classes a file defines in named namespaces, by qualified name."""
    stripped = unity_groups.strip(MACRO_LINE.sub("", text))
    tokens = unity_groups.TOKEN.findall(stripped[0] if stripped else text)
    found = set()
    scopes = []  # a namespace's name ("" for an anonymous one) or None for any other braces
    statement = []
    k = 0
    while k < len(tokens):
        t = tokens[k]
        at_namespace_scope = all(s is not None for s in scopes)
        if t == "namespace" and at_namespace_scope:
            j = k + 1
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                scopes.append("".join(tokens[k + 1:j]))
                statement = []
                k = j + 1
                continue
        if t == "{":
            if at_namespace_scope and scopes and all(scopes):
                for i, s in enumerate(statement[:-1]):
                    if s in ("class", "struct", "union") and IDENT.match(statement[i + 1]):
                        found.add("::".join(scopes + [statement[i + 1]]))
                        break
            scopes.append(None)
            statement = []
        elif t == "}":
            if scopes:
                scopes.pop()
            statement = []
        elif t == ";":
            statement = []
        else:
            statement.append(t)
        k += 1
    return found


def main():
    size = int(sys.argv[1])
    sources = sys.argv[2:]
    folders = collections.OrderedDict()
    for path in sources:
        folders.setdefault(os.path.dirname(path), []).append(path)

    # One class, two definitions: the linker would keep one for both.
    defined = collections.defaultdict(set)
    headers = {folder: sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".h"))
               for folder in folders}
    common = os.path.join(os.path.dirname(next(iter(folders))) if folders else ".", "common")
    shared = sorted(os.path.join(common, n) for n in os.listdir(common) if n.endswith(".h")) \
        if os.path.isdir(common) else []
    for path in sorted(set(sources) | {h for hs in headers.values() for h in hs} | set(shared)):
        for name in named_classes(read(path)):
            defined[name].add(path)
    clashes = {name: paths for name, paths in defined.items() if len(paths) > 1}
    if clashes:
        for name, paths in sorted(clashes.items()):
            sys.stderr.write(f"test_batches.py: {name} is defined in {' and '.join(sorted(paths))}; "
                             "give one of them another name\n")
        sys.exit(1)

    batches = []  # [names, closed, members]
    for folder, members in folders.items():
        declared, closes = set(), False
        for path in members + headers[folder]:
            names, ends = file_local_names(read(path))
            declared |= names
            closes = closes or ends
        pieces = [members[i:i + size] for i in range(0, len(members), size)]
        for piece in pieces:
            for batch in batches:
                if not batch[1] and len(batch[2]) + len(piece) <= size and not (batch[0] & declared):
                    break
            else:
                batch = [set(), False, []]
                batches.append(batch)
            batch[0] |= declared
            batch[1] = batch[1] or closes
            batch[2].extend(piece)
    for index, (_, _, members) in enumerate(batches):
        for path in members:
            print(f"u{index} {path}")


if __name__ == "__main__":
    main()
