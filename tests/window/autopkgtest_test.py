# SPDX-License-Identifier: MIT
"""The tests of debian/tests run by autopkgtest against the Debian package
that window.package built in OUT, installed on this machine, by the steps
of docs/PACKAGING.md: the package installed with apt-get, autopkgtest with
the null runner on the source, and the package removed again, whatever
happened.

  autopkgtest_test.py SOURCE OUT

Skipped (status 77), saying why, where it is not root (the steps install
the package) or where kvadrin is installed already (they would replace it).
autopkgtest must pass every test of debian/tests/control, and apt-get must
fetch nothing from the network for them: scripts/install-deps.sh installed
every test dependency beforehand.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

import package_test as pt
from kvadrin_window import check, Failure

SKIPPED = 77


def run_autopkgtest(step, copy, env):
    ran = subprocess.run(["bash", "-c", pt.as_root(step)], cwd=copy, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    log = ran.stdout.decode(errors="replace")
    summary = log.rpartition("@@@@@@@@@@@@@@@@@@@@ summary\n")[2]
    results = dict(re.findall(r"^(\S+) +(PASS|FAIL|SKIP|FLAKY|ERROR|BAD|NEUTRAL)\b", summary,
                              re.M))
    wanted = {name: "PASS" for name in pt.AUTOPKGTESTS}
    check(ran.returncode == 0 and results == wanted,
          "%s ended with %d, its summary %s:\n%s" % (step, ran.returncode, results, log[-4000:]))
    fetched = re.findall(r"^(?:Get|Hit):\d+ (?:https?|ftp)://\S+", log, re.M)
    check(not fetched, "apt-get fetched %s for the tests: a test dependency that "
          "scripts/install-deps.sh does not install" % fetched)
    print("%s: %s" % (step, ", ".join("%s %s" % item for item in sorted(results.items()))))


def main(source, out):
    install_step, test_step, remove_step = pt.doc_steps(
        source, os.path.join("docs", "PACKAGING.md"), "sudo apt-get install ../",
        "sudo autopkgtest ", "sudo apt-get remove ")
    if os.geteuid() != 0:
        print("SKIP: autopkgtest installs the package, and this test is not root")
        return SKIPPED
    with pt.hold_installed_package(), tempfile.TemporaryDirectory() as scratch:
        if pt.installed_version():
            print("SKIP: kvadrin %s is installed on this machine, which the test would replace"
                  % pt.installed_version())
            return SKIPPED
        return run_steps(out, os.path.join(out, "kvadrin"), (install_step, test_step, remove_step),
                         pt.waiting_for_apt(scratch))


def run_steps(out, copy, steps, env):
    install_step, test_step, remove_step = steps
    try:
        try:
            check(glob.glob(os.path.join(out, "kvadrin_*.changes")),
                  "no Debian package in %s: window.package builds it" % out)
            pt.run_step(pt.as_root(install_step), copy, "docs/PACKAGING.md's apt-get line",
                        env=env)
            check(pt.installed_version(), "after %s kvadrin is not installed" % install_step)
            run_autopkgtest(test_step, copy, env)
        finally:
            removed = pt.run("bash", "-c", pt.as_root(remove_step), cwd=copy, input=b"y\n",
                             env=env)
        check(removed.returncode == 0 and not pt.installed_version(),
              "%s ended with %d:\n%s" % (remove_step, removed.returncode, pt.said(removed)[-2000:]))
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
