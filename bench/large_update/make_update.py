#!/usr/bin/env python3
"""Writes a valid update file of exactly SIZE bytes for measuring the program on large
files: seasons from 2018 on, each of RACES races (20, or more when the file would need
seasons past 9999), every race with a comment of about 150 characters; one drivers' and
one constructors' champion a season. The last race's comment takes the few bytes left
over, so it stays within the 2,000 characters a comment may hold.

usage: bench/large_update/make_update.py SIZE OUT      (SIZE in bytes, or with M for 2^20 bytes: 16M)
"""
import sys

COMMENT = ("A long race run in changing weather, with two safety car periods and a late "
           "stop for fresh tyres that decided the order of the first three places.")
FIRST_SEASON = 2018
LAST_SEASON = 9999


def race_line(season, n):
    # Two races a month from January on, the same weekday pattern every season.
    day, month = (n % 2) * 14 + 1 + (n // 24), (n // 2) % 12 + 1
    return (f"{day:02d}/{month:02d}/{season}|Australia|Melbourne|191.118|Sebastian Vettel|||"
            f"Ferrari|Ferrari|128.046|Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|"
            f"{COMMENT}")


def season_bytes(season, races):
    lines = [race_line(season, n) for n in range(races)]
    return sum(len(line) + 2 for line in lines) + len(champions(season, races)[0]) + len(champions(season, races)[1]) + 4


def champions(season, races):
    return (f"{season}|{races}|Lewis Hamilton|Mercedes-Mercedes|{races // 2}|{races * 20}",
            f"{season}|{races}|Mercedes-Mercedes|{races // 2}|{races * 33}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    size_text, out = sys.argv[1], sys.argv[2]
    size = int(size_text[:-1]) << 20 if size_text.upper().endswith("M") else int(size_text)
    frame = len("***\r\n+++\r\n")
    # Races a season: 20, unless that would need seasons past 9999 (a file far over the
    # program's bound, made to see it refused); at most 48 fit the dates above.
    races = 20
    while races < 48 and (size - frame) / season_bytes(FIRST_SEASON, races) > LAST_SEASON - FIRST_SEASON:
        races += 4
    race_lines, drivers, teams = [], [], []
    total = frame
    season = FIRST_SEASON
    slack = 1500  # at most this many bytes are left to the last comment
    while season <= LAST_SEASON:
        need = season_bytes(season, races)
        if total + need > size - 1:
            break
        for n in range(races):
            race_lines.append(race_line(season, n))
        d, t = champions(season, races)
        drivers.append(d)
        teams.append(t)
        total += need
        season += 1
    # What is left: whole races of one more season would break its championship count,
    # so the bytes go to comments, at most `slack` to each race from the last backwards.
    left = size - total
    if not race_lines or left > slack * len(race_lines):
        sys.exit("cannot make a valid update file of that size")
    i = len(race_lines) - 1
    while left > 0:
        extra = min(left, slack)
        race_lines[i] += " " + "x" * (extra - 1) if extra > 1 else "."
        left -= extra
        i -= 1
    data = "\r\n".join(race_lines) + "\r\n***\r\n" + "\r\n".join(drivers) + "\r\n+++\r\n" + "\r\n".join(teams) + "\r\n"
    assert len(data) == size, (len(data), size)
    with open(out, "w", newline="", encoding="ascii") as f:
        f.write(data)


main()
