#!/usr/bin/env python3
"""The operator's web pages of the sample, served on 127.0.0.1 for scripts/run.sh.

Usage: sample_web_server.py FOLDER [PORT]

PORT 0 (the default) takes a free port. Once the server listens it prints "PORT <number>" on a line of its
own. GET and HEAD only; each request is answered from a file of FOLDER (docs/host.md, "The sample web
pages"):

- "path?query" is answered from the file "path@query" beside "path" when it exists (the query exactly as
  the client sends it, percent escapes and all), else from "path" itself; a query holding "/" names no
  file of its own. The path's percent escapes are decoded.
- Leading slashes count as one ("//page.xml" is "page.xml"). A path with a ".." component, one that decodes
  to an absolute path ("/%2Fetc") or a file that resolves outside FOLDER (a symbolic link out) is refused
  with 403; a missing file or a folder gets 404. Folders are never listed.
"""
import http.server
import mimetypes
import os
import sys
import urllib.parse


def resolve(root, target):
    """(status, file) for a request target: 200 with the file to send, else 403 or 404 with None."""
    raw = target.encode("latin-1")  # the request line's bytes as they came
    path, mark, query = raw.partition(b"?")
    if not path.startswith(b"/"):
        return 404, None
    # Leading slashes count as one: the client joins its root ("http://host/") and "/page" as they stand.
    path = urllib.parse.unquote_to_bytes(path.lstrip(b"/"))
    if not path:
        return 404, None
    if path.startswith(b"/") or b"\0" in path or b".." in path.split(b"/"):
        return 403, None
    names = [path + b"@" + query] if query and b"/" not in query else []
    names.append(path)
    for name in names:
        full = os.path.join(root, name)
        if not os.path.lexists(full):
            continue
        real = os.path.realpath(full)
        if real != root and not real.startswith(root + b"/"):
            return 403, None
        if os.path.isfile(real):
            return 200, real
    return 404, None


class Handler(http.server.BaseHTTPRequestHandler):
    root = b""

    def answer(self, send_body):
        status, file = resolve(self.root, self.path)
        if status != 200:
            self.send_error(status)
            return
        try:
            with open(file, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        plain = self.path.partition("?")[0]
        kind = mimetypes.guess_type(plain)[0] or "application/octet-stream"
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    Handler.root = os.path.realpath(os.fsencode(sys.argv[1]))
    if not os.path.isdir(Handler.root):
        print("sample_web_server: no folder %s" % sys.argv[1], file=sys.stderr)
        return 2
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
        if not 0 <= port <= 65535:
            raise ValueError
    except ValueError:
        print("sample_web_server: the port %s is no number from 0 to 65535" % sys.argv[2], file=sys.stderr)
        return 2
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    except OSError as error:
        print("sample_web_server: cannot listen on 127.0.0.1:%d: %s" % (port, error.strerror or error),
              file=sys.stderr)
        return 1
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
