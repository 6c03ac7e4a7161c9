#!/usr/bin/env python3
"""scripts/run.sh around its sample web server: the server's own reason when it does not start, and the
root it hands to the host when it does. The build and the set-up are stood in for (a cmake that builds
nothing, a set-up that installs nothing, a host that prints its web root), in a copy of the scripts.

Usage: run_script_test.py SOURCE_DIR
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class RunScriptTest(unittest.TestCase):
    def tree(self, top, with_web):
        for script in ("run.sh", "sample_web_server.py"):
            os.makedirs(os.path.join(top, "scripts"), exist_ok=True)
            shutil.copy(os.path.join(SOURCE, "scripts", script), os.path.join(top, "scripts", script))
        write(os.path.join(top, "scripts", "setup.sh"), "exit 0\n")
        write(os.path.join(top, "stub", "cmake"), "#!/bin/sh\nexit 0\n", executable=True)
        write(os.path.join(top, "build", "release", "CMakeCache.txt"), "")
        write(os.path.join(top, "build", "release", ".run-configured"), "")
        write(os.path.join(top, "build", "release", "bin", "zorhost"),
              "#!/bin/sh\necho \"host root $env_region_tag\"\n", executable=True)
        write(os.path.join(top, "sample", "client", "ClientShell.cfg"), "")
        for profile in ("DefAccountSetting.xml", "DefUserSetting.xml"):
            write(os.path.join(top, "sample", "Profiles", profile), "<Profile/>\n")
        if with_web:
            write(os.path.join(top, "sample", "web", "server.html"), "list\n")

    def run_script(self, top):
        env = dict(os.environ, PATH=os.path.join(top, "stub") + os.pathsep + os.environ["PATH"])
        return subprocess.run(["bash", os.path.join(top, "scripts", "run.sh")], cwd=top, env=env,
                              capture_output=True, text=True, timeout=60)

    def test_the_web_server_that_does_not_start_is_told_with_its_reason(self):
        with tempfile.TemporaryDirectory() as top:
            self.tree(top, with_web=False)
            done = self.run_script(top)
            self.assertEqual(done.returncode, 1, done.stderr)
            self.assertIn("run: the sample web server (scripts/sample_web_server.py) did not start: "
                          "it ended with status 2", done.stderr)
            self.assertIn("sample_web_server: no folder sample/web", done.stderr)
            self.assertNotIn("host root", done.stdout)

    def test_the_host_gets_the_web_servers_root(self):
        with tempfile.TemporaryDirectory() as top:
            self.tree(top, with_web=True)
            done = self.run_script(top)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertRegex(done.stdout, r"host root http://127\.0\.0\.1:[1-9][0-9]*/\n")


if __name__ == "__main__":
    unittest.main()
