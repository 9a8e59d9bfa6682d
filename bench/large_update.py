#!/usr/bin/env python3
"""Writes an update file of exactly SIZE bytes for measuring the program on large files:
races of 20 a season from 2018 on (each with a comment of about 150 characters), one
drivers' and one constructors' champion a season, the last comment padded to the size.

usage: bench/large_update.py SIZE OUT      (SIZE in bytes, or with M for 2^20 bytes: 16M)
"""
import sys


def main():
    size_text, out = sys.argv[1], sys.argv[2]
    size = int(size_text[:-1]) << 20 if size_text.endswith("M") else int(size_text)
    comment = ("A long race run in changing weather, with two safety car periods and a late "
               "stop for fresh tyres that decided the order of the first three places.")
    races, drivers, teams = [], [], []
    total = len("***\r\n+++\r\n")
    season = 2018
    while True:
        for n in range(20):
            line = (f"{(n % 28) + 1:02d}/{(n // 2) + 1:02d}/{season}|Australia|Melbourne|191.118|Sebastian Vettel|||"
                    f"Ferrari|Ferrari|128.046|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|"
                    f"{comment}")
            races.append(line)
            total += len(line) + 2
        d = f"{season}|20|Lewis Hamilton|Mercedes-Mercedes|11|408"
        t = f"{season}|20|Mercedes-Mercedes|11|655"
        drivers.append(d)
        teams.append(t)
        total += len(d) + len(t) + 4
        season += 1
        if total >= size - 4000 or season > 9999:
            break
    if total > size:
        sys.exit("size too small")
    races[-1] += "x" * (size - total)
    data = "\r\n".join(races) + "\r\n***\r\n" + "\r\n".join(drivers) + "\r\n+++\r\n" + "\r\n".join(teams) + "\r\n"
    assert len(data) == size, (len(data), size)
    with open(out, "w", newline="") as f:
        f.write(data)


main()
