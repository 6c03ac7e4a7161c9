#!/usr/bin/env python3
"""Fixture pages for the web query tests, on 127.0.0.1 only.

Usage: web_fixture_server.py FOLDER
Prints "PORTS <http> <https>" once both servers listen (https is 0 when no certificate could be made).
"""
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time

ROWS = (b'<?xml version="1.0" encoding="utf-8"?>\n'
        b'<query date="20240131" page="2" limit="10" amount="25" order="desc">'
        b'<row id="1" name="alpha"/><row id="2" name="beta" extra="x"/></query>')

BIG_SIZE = 50 << 20
CHUNK = b"x" * (64 << 10)

stall_hits = 0
stall_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_big(self, sized, pause):
        """50 MB of "x", with or without a stated length, in 64 KB pieces with a pause after each."""
        self.send_response(200)
        if sized:
            self.send_header("Content-Length", str(BIG_SIZE))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        try:
            for _ in range(BIG_SIZE // len(CHUNK)):
                self.wfile.write(CHUNK)
                if pause:
                    time.sleep(pause)
        except OSError:
            pass

    def redirect(self, location):
        self.answer(302, b"", {"Location": location})

    def do_GET(self):
        global stall_hits
        path = self.path
        port = self.server.server_address[1]
        if path == "/rows":
            self.answer(200, ROWS, {"Content-Type": "text/xml"})
        elif path == "/error":
            self.answer(500, b"<error>broken</error>")
        elif path == "/empty":
            self.answer(200, b"")
        elif path == "/stall":
            with stall_lock:
                stall_hits += 1
            time.sleep(30)
        elif path == "/big":
            self.send_big(True, 0)
        elif path == "/big-unsized":
            self.send_big(False, 0)
        elif path == "/big-slow":
            self.send_big(True, 0.01)
        elif path == "/stall-body":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"<query")
            self.wfile.flush()
            time.sleep(30)
        elif path == "/stall-count":
            with stall_lock:
                self.answer(200, str(stall_hits).encode())
        elif path == "/loop":
            self.redirect("/loop")
        elif path.startswith("/hop/"):
            left = int(path[5:])
            if left > 0:
                self.redirect("/hop/%d" % (left - 1))
            else:
                self.answer(200, ROWS)
        elif path == "/to-file":
            self.redirect("file:///etc/hostname")
        elif path == "/auth-away":
            self.redirect("http://localhost:%d/echo-auth" % port)
        elif path == "/auth-here":
            self.redirect("/echo-auth")
        elif path == "/echo-auth":
            self.answer(200, ("auth=" + (self.headers.get("Authorization") or "none")).encode())
        else:
            self.answer(404, b"no such page")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def make_tls_server(folder):
    key = os.path.join(folder, "key.pem")
    cert = os.path.join(folder, "cert.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    except (OSError, subprocess.SubprocessError):
        return None
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def main():
    folder = sys.argv[1]
    plain = Server(("127.0.0.1", 0), Handler)
    tls = make_tls_server(folder)
    for server in (plain, tls):
        if server is not None:
            threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORTS %d %d" % (plain.server_address[1], tls.server_address[1] if tls else 0), flush=True)
    # Ends with the test: standard input closes when the test process goes.
    sys.stdin.read()


if __name__ == "__main__":
    main()
