#!/usr/bin/env python3
"""Sorts a library's sources into unity batches that compile as one translation unit each.

Usage: unity_groups.py [--renamed-entries] [--alone FOLDER/]... SIZE SOURCE...   prints "<batch> <source>" per
line; a source it prints no batch for compiles on its own. With --renamed-entries the sources' `extern "C"`
entry points are renamed for each source where the batch includes it (the fuzz targets of the replay
program), so an entry point does not keep its source alone. With --alone FOLDER/ a source that includes a
header of that folder, itself or through the project's headers, compiles on its own: a library that some programs link without the library of that
folder (the services without the data layer, in the HUD's tests) must not hand them a batch object that
refers to it.

"""
import os
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|==|!=|<=|>=|&&|\|\||<<|>>|\S")
KEYWORDS = set("""alignas alignof asm auto bool break case catch char char16_t char32_t char8_t class const
constexpr consteval constinit const_cast continue decltype default delete do double dynamic_cast else enum
explicit export extern false final float for friend goto if inline int long mutable namespace new noexcept
nullptr operator override private protected public register reinterpret_cast return short signed sizeof
static static_assert static_cast struct switch template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while std size_t int8_t int16_t int32_t int64_t
uint8_t uint16_t uint32_t uint64_t""".split())
DECLARATOR_END = {"(", "=", "[", ";", "{", ",", ":"}


# Comments, raw and plain string and character literals, and preprocessor lines (with their continuation
# lines), in the order a reader meets them: whichever starts first is taken whole.
SKIPPED = re.compile(
    r"//[^\n]*"
    r"|/\*.*?(?:\*/|\Z)"
    r"|(?:u8|u|U|L)?R\"([^(\s]*)\(.*?(?:\)\1\"|\Z)"
    r"|\"(?:\\.|[^\"\\])*(?:\"|\Z)"
    r"|'(?:\\.|[^'\\])*(?:'|\Z)"
    r"|^[ \t]*#(?:\\\n|[^\n])*",
    re.S | re.M)
DIRECTIVE = re.compile(r"[ \t]*#\s*(define|undef)\s+([A-Za-z_]\w*)")
INCLUDE_LINE = re.compile(r"[ \t]*#\s*include\b")
LITERAL_OR_COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\])*\"|'(?:\\.|[^'\\])*'", re.S)


def strip(text):
    """The text without comments, literals and preprocessor lines, and the text of its macro definitions;
    None when the source must stay alone.

    A source may define macros and still share a batch when it undefines each of them again after its last
    definition, and undefines no other: the sources after it in the batch then see none of them. The names
    a definition's body uses count as names the source uses. A header included while one of its macros is
    defined keeps it alone: the header, read once a batch, would be read under that macro for all."""
    last = {}  # macro name: "define" or "undef", whichever came last
    bodies = []

    def replace(match):
        skipped = match.group(0)
        if skipped[:2] in ("//", "/*"):
            return " "
        if skipped.lstrip(" \t").startswith("#"):
            directive = DIRECTIVE.match(skipped)
            if directive:
                kind, name = directive.groups()
                if kind == "undef" and last.get(name) != "define":
                    last[name] = "foreign"  # a macro it did not define: the rest of the batch would miss it
                else:
                    last[name] = kind
                if kind == "define":
                    bodies.append(LITERAL_OR_COMMENT.sub(" ", skipped[directive.end():]))
            elif INCLUDE_LINE.match(skipped) and "define" in last.values():
                last["#include"] = "include"
            return ""
        return ' "" '

    code = SKIPPED.sub(replace, text)
    if any(kind != "undef" for kind in last.values()):
        return None
    return code, " ".join(bodies)


def names(text, renamed_entries=False):
    """The internal-linkage names a source declares and every name it uses; None when it must compile alone."""
    stripped = strip(text)
    if stripped is None or ('extern "C"' in text and not renamed_entries):
        # an exported entry point is linked only where it is asked for, not with its batch's other objects
        return None
    code, macro_bodies = stripped
    tokens = TOKEN.findall(code)
    used = {t for t in tokens + TOKEN.findall(macro_bodies) if t[0].isalpha() or t[0] == "_"}
    found = set()
    # scopes: a stack of "ns" (a named namespace or the file), "anon", or "other" (class, function, ...)
    scopes = ["ns"]
    statement = []
    pending = None  # what the next "{" opens
    k = 0
    while k < len(tokens):
        t = tokens[k]
        scope = scopes[-1]
        at_namespace_scope = scope in ("ns", "anon")
        if t == "namespace" and at_namespace_scope:
            j = k + 1
            named = False
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                named = True
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                scopes.append("ns" if named else "anon")
                statement = []
                k = j + 1
                continue
        if at_namespace_scope and t == "using" and k + 1 < len(tokens) and tokens[k + 1] == "namespace":
            return None
        if scope == "enum" and re.match(r"[A-Za-z_]\w*$", t) and tokens[k - 1] in ("{", ","):
            found.add(t)  # an enumerator of an unscoped enum belongs to the enclosing namespace
        if t == "{":
            opens = "other"
            if at_namespace_scope:
                declared(statement, scope, found, opens_body=True)
                if "enum" in statement and not any(x in ("class", "struct") for x in statement):
                    opens = "enum"
            scopes.append(opens)
            statement = []
        elif t == "}":
            if len(scopes) > 1:
                scopes.pop()
            statement = []
        elif t == ";":
            if at_namespace_scope:
                declared(statement, scope, found, opens_body=False)
            statement = []
        elif at_namespace_scope:
            statement.append(t)
        k += 1
    return found, used


def declared(statement, scope, found, opens_body):
    """Adds the names a namespace-scope statement declares, when they have internal linkage."""
    # A template's parameters are its own names, not the namespace's: its header is left out.
    while statement and statement[0] == "template" and len(statement) > 1 and statement[1] == "<":
        depth, i = 0, 1
        while i < len(statement):
            depth += {"<": 1, ">": -1, ">>": -2}.get(statement[i], 0)
            i += 1
            if depth <= 0:
                break
        statement = statement[i:]
    if not statement:
        return
    # What makes a declaration file-local stands before its parameter list: a `const` parameter or member
    # function does not (a constructor's initializer list would otherwise read as declarations).
    head_end = statement.index("(") if "(" in statement else len(statement)
    internal = scope == "anon" or any(t in ("static", "const", "constexpr") for t in statement[:head_end])
    head = statement[0]
    if head == "extern":
        return
    kinds = [i for i, t in enumerate(statement) if t in ("class", "struct", "enum", "union")]
    if kinds and (opens_body or scope == "anon"):
        i = kinds[0] + 1
        while i < len(statement) and statement[i] in ("class", "struct"):
            i += 1
        if i < len(statement) and re.match(r"[A-Za-z_]\w*$", statement[i]):
            # a class or enum defined here (a forward declaration outside an anonymous namespace is no name)
            found.add(statement[i])
        return
    if head == "using" and len(statement) > 1:
        if "=" in statement:
            found.add(statement[1])  # an alias
        else:
            # a using-declaration brings the last name of its qualified name in, not its namespace
            idents = [t for t in statement[1:] if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS]
            if idents:
                found.add(idents[-1])
        return
    if head == "typedef":
        idents = [t for t in statement if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS]
        if idents:
            found.add(idents[-1])
        return
    if not internal:
        return
    depth = 0
    for i, t in enumerate(statement):
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif depth == 0 and re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS and (i == 0 or statement[i - 1] != "::"):
            nxt = statement[i + 1] if i + 1 < len(statement) else ";"
            if nxt in DECLARATOR_END:
                found.add(t)
    if opens_body and statement:
        idents = [t for t in statement if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS]
        if statement[-1] not in ("=",) and idents:
            # a function's body follows: its name is the last identifier before its parameter list
            for i, t in enumerate(statement):
                if t == "(" and i > 1 and statement[i - 2] == "::":
                    break  # a member defined out of its class
                if t == "(" and i > 0 and re.match(r"[A-Za-z_]\w*$", statement[i - 1]):
                    found.add(statement[i - 1])
                    break


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^[ \t]*#\s*include\s*"([^"]+)"', re.M)


def reaches(text, folders, known):
    """Whether the text includes a header of one of the folders, directly or through the project's headers."""
    for name in INCLUDE.findall(text):
        if any(name.startswith(folder) for folder in folders):
            return True
        if name not in known:
            known[name] = False  # a header that includes itself ends here
            try:
                with open(os.path.join(ROOT, name), encoding="utf-8", errors="replace") as f:
                    known[name] = reaches(f.read(), folders, known)
            except OSError:
                pass
        if known[name]:
            return True
    return False


def main():
    args = sys.argv[1:]
    renamed_entries = False
    alone = []
    while args and args[0].startswith("--"):
        if args[0] == "--renamed-entries":
            renamed_entries = True
            args = args[1:]
        elif args[0] == "--alone" and len(args) > 1:
            alone.append(args[1])
            args = args[2:]
        else:
            sys.exit(f"unity_groups.py: unknown option {args[0]}")
    size = int(args[0])
    # A source joins a batch when no name it declares with internal linkage is a name the batch's sources
    # use, and the other way round: an internal helper of one source can then never become a candidate of
    # another source's call or lookup.
    groups = []  # [declared, used, members]
    for path in args[1:]:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            scanned = names(text, renamed_entries)
        except OSError:
            scanned = None
        if scanned is None:
            continue
        declared_names, used = scanned
        if alone and reaches(text, alone, {}):
            continue
        for group in groups:
            if len(group[2]) < size and not (group[0] & used) and not (declared_names & group[1]):
                group[0] |= declared_names
                group[1] |= used
                group[2].append(path)
                break
        else:
            groups.append([set(declared_names), set(used), [path]])
    for index, (_, _, members) in enumerate(groups):
        if len(members) < 2:
            continue
        for path in members:
            print(f"u{index} {path}")


if __name__ == "__main__":
    main()
