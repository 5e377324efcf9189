#!/usr/bin/env python3
"""Runs two ZModem programs against each other: the first's output is the second's input
and the other way round. Usage: zpair.py TIMEOUT -- SENDER ARGS... -- RECEIVER ARGS...
Exits with the first non-zero exit code of the two (or 124 on a time-out)."""
import os
import subprocess
import sys

def main():
    timeout = float(sys.argv[1])
    rest = sys.argv[3:]
    split = rest.index("--")
    first, second = rest[:split], rest[split + 1:]
    a_r, a_w = os.pipe()
    b_r, b_w = os.pipe()
    one = subprocess.Popen(first, stdin=a_r, stdout=b_w)
    two = subprocess.Popen(second, stdin=b_r, stdout=a_w)
    for fd in (a_r, a_w, b_r, b_w):
        os.close(fd)
    codes = []
    for p in (one, two):
        try:
            codes.append(p.wait(timeout=timeout))
        except subprocess.TimeoutExpired:
            one.kill()
            two.kill()
            return 124
    for c in codes:
        if c != 0:
            return c
    return 0

sys.exit(main())
