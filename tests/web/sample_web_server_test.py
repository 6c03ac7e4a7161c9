#!/usr/bin/env python3
"""scripts/sample_web_server.py: the file a request's path and query choose, and the names it refuses.

Usage: sample_web_server_test.py SOURCE_DIR
"""
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPT = os.path.join(SOURCE, "scripts", "sample_web_server.py")


class Served:
    """The script serving a folder, stopped on leaving."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        self.process = subprocess.Popen([sys.executable, SCRIPT, self.folder], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        line = self.process.stdout.readline().decode()
        assert line.startswith("PORT "), line
        self.port = int(line.split()[1])
        return self

    def __exit__(self, *args):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()

    def fetch(self, target, method="GET"):
        """(status, body) of one request whose target goes out exactly as given."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.putrequest(method, target, skip_host=True, skip_accept_encoding=True)
            connection.putheader("Host", "127.0.0.1")
            connection.endheaders()
            reply = connection.getresponse()
            return reply.status, reply.read()
        finally:
            connection.close()


class SampleWebServerTest(unittest.TestCase):
    def test_the_query_chooses_its_file_and_names_outside_the_folder_are_refused(self):
        with tempfile.TemporaryDirectory() as top:
            web = os.path.join(top, "web")
            os.makedirs(os.path.join(web, "sub"))
            files = {"secret.txt": b"secret", "web/page.xml": b"plain", "web/page.xml@type=2&p=1": b"two",
                     "web/sub/deep.xml": b"deep", "web/name.xml@n=%C4%E3": b"escaped"}
            for name, data in files.items():
                with open(os.path.join(top, name), "wb") as f:
                    f.write(data)
            os.symlink(os.path.join(top, "secret.txt"), os.path.join(web, "out.xml"))
            os.symlink(os.path.join(top, "secret.txt"), os.path.join(web, "page.xml@type=9"))
            os.symlink(top, os.path.join(web, "up"))
            os.symlink(os.path.join(web, "page.xml"), os.path.join(web, "in.xml"))
            cases = [
                ("/page.xml", 200, b"plain"),
                ("//page.xml?type=2&p=1", 200, b"two"),  # the client's root ends with "/", its paths begin with one
                ("/page.xml?type=2&p=1", 200, b"two"),
                ("/page.xml?p=1&type=2", 200, b"plain"),  # the query as sent, not its fields
                ("/page.xml?type=3", 200, b"plain"),
                ("/page.xml?type=2/x", 200, b"plain"),  # a query with "/" names no file
                ("/page.xml?x=/../../secret.txt", 200, b"plain"),
                ("/name.xml?n=%C4%E3", 200, b"escaped"),
                ("/sub/deep.xml", 200, b"deep"),
                ("/sub/%64eep.xml", 200, b"deep"),
                ("/in.xml", 200, b"plain"),
                ("/missing.xml", 404, None),
                ("/missing.xml?type=2", 404, None),
                ("/sub", 404, None),
                ("/sub/", 404, None),
                ("/", 404, None),
                ("/../secret.txt", 403, None),
                ("/sub/../../secret.txt", 403, None),
                ("/%2e%2e/secret.txt", 403, None),
                ("/%2E%2E%2Fsecret.txt", 403, None),
                ("/out.xml", 403, None),
                ("/up/secret.txt", 403, None),
                ("/page.xml?type=9", 403, None),
                ("/%2Fetc%2Fpasswd", 403, None),
            ]
            with Served(web) as served:
                for target, status, body in cases:
                    with self.subTest(target=target):
                        got_status, got_body = served.fetch(target)
                        self.assertEqual(got_status, status)
                        if body is not None:
                            self.assertEqual(got_body, body)
                        self.assertNotIn(b"secret", got_body)
                # Leading slashes never make an absolute path.
                self.assertEqual(served.fetch("//" + os.path.join(top, "secret.txt").lstrip("/"))[0], 404)
                self.assertEqual(served.fetch("/page.xml?type=2&p=1", "HEAD"), (200, b""))
                self.assertEqual(served.fetch("/page.xml", "POST")[0], 501)

    def test_a_server_that_cannot_listen_says_why(self):
        with tempfile.TemporaryDirectory() as web:
            with Served(web) as served:
                cases = [
                    (str(served.port), 1, "sample_web_server: cannot listen on 127.0.0.1:%d: " % served.port),
                    ("x", 2, "sample_web_server: the port x is no number from 0 to 65535"),
                    ("70000", 2, "sample_web_server: the port 70000 is no number from 0 to 65535"),
                ]
                for port, status, told in cases:
                    with self.subTest(port=port):
                        done = subprocess.run([sys.executable, SCRIPT, web, port], capture_output=True, text=True,
                                              timeout=30)
                        self.assertEqual(done.returncode, status)
                        self.assertIn(told, done.stderr)
                        self.assertNotIn("Traceback", done.stderr)

    def test_the_sample_pages_are_served(self):
        with Served(os.path.join(SOURCE, "sample", "web")) as served:
            with open(os.path.join(SOURCE, "sample", "web", "server.html"), "rb") as f:
                self.assertEqual(served.fetch('/server.html?time="1700000000"'), (200, f.read()))


if __name__ == "__main__":
    unittest.main()
