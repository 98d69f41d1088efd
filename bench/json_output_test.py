# SPDX-License-Identifier: MIT
"""kvadrin_bench --benchmark_format=json writes JSON alone on standard output,
so that Google Benchmark's own tools read it, with the engine's signature in
its context.

  json_output_test.py KVADRIN_BENCH
"""

import json
import re
import subprocess
import sys


def main(bench):
    ran = subprocess.run([bench, "--benchmark_filter=^BM_Capture$", "--benchmark_min_time=0.001",
                          "--benchmark_format=json"], stdout=subprocess.PIPE, timeout=600)
    if ran.returncode != 0:
        print("FAIL: kvadrin_bench ended with status %d" % ran.returncode)
        return 1
    try:
        report = json.loads(ran.stdout)
    except ValueError as error:
        print("FAIL: its standard output is not JSON (%s); it begins %r" % (error, ran.stdout[:200]))
        return 1
    signature = report.get("context", {}).get("engine_signature", "")
    if not re.fullmatch(r"\d+ trial stones in the recorded games: game01 \d+(, \w+ \d+){6}",
                        signature):
        print("FAIL: the JSON's context holds no engine signature: %r" % report.get("context"))
        return 1
    names = [b.get("name") for b in report.get("benchmarks", [])]
    if names != ["BM_Capture"]:
        print("FAIL: the JSON's benchmarks are %s" % names)
        return 1
    print("PASS: engine_signature", signature)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
