"""Runs a command in a working folder of its own and fails unless it ends with status 0, says something matching the
regular expression EXPECT, and stays within a budget of processor time: the seconds its process spent running (user
and system) rather than those of the clock, so that a busy host, which makes it wait for a core, does not count
against it.

    python3 CpuTime.py SECONDS FOLDER EXPECT COMMAND [ARGUMENT ...]
"""

import os
import re
import shutil
import subprocess
import sys

WALL_CLOCK_LIMIT = 120  # seconds: a run that waits this long for a core has hung


def main(budget, folder, expect, *command):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        output, _ = process.communicate(timeout=WALL_CLOCK_LIMIT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        sys.exit(f"still running after {WALL_CLOCK_LIMIT} s")
    # The child has been waited for, so its time is in the children's account.
    usage = os.times()
    seconds = usage.children_user + usage.children_system
    said = output.decode(errors="replace")
    print(said, end="")
    if process.returncode != 0:
        sys.exit(f"ended with {process.returncode}, not 0")
    if not re.search(expect, said):
        sys.exit(f"nothing said matches \"{expect}\"")
    if seconds > float(budget):
        sys.exit(f"took {seconds:.2f} s of processor time, more than {budget}")
    print(f"took {seconds:.2f} s of processor time (budget {budget})")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
