#!/usr/bin/env python3
"""Writes the race comments from the race fact tables.

Reads, in tools/comments/:
  race-facts-1950-2017.tsv, race-facts-2018-2026.tsv
      one row per race: number, date, event name, laps run, scheduled laps
      when the race was shortened, and a "; "-separated list of facts
  notable-race-facts.tsv
      the well-known events of famous races (fatal accidents, title deciders,
      disqualifications, famous finishes, every hundredth race), in terse form
  notable-wording.tsv
      our own sentences telling those events, one row per notable race
  update-2018-2026-nocomments.txt
      the update file with an empty comment field on every race line
together with the embedded race records, and writes

  src/core/data/embedded/comments-1950-2017.txt   one comment per race 1..976
  examples/update-2018-2026.txt                   the update file with field 21 filled

This script chooses which races get a comment and checks the inputs and the
results; the sentences are the program's own, written by its comment writer
(src/core/import/CommentWriter.cpp, the one home of the wording, which also
words the races the program imports), run as the small program
velmora-comment-writer (build/tools/comments/, or the path after --writer).
Every sentence is built from the facts of the race, its notable events and
the fields of its own record; the output depends only on the inputs.

Usage: python3 tools/comments/generate_comments.py [--writer PATH]          rewrite both files
       python3 tools/comments/generate_comments.py --check [--writer PATH]  compare them with a fresh run
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

FACTS_OLD = os.path.join(HERE, "race-facts-1950-2017.tsv")
FACTS_NEW = os.path.join(HERE, "race-facts-2018-2026.tsv")
NOTABLE = os.path.join(HERE, "notable-race-facts.tsv")
NOTABLE_WORDING = os.path.join(HERE, "notable-wording.tsv")
UPDATE_IN = os.path.join(HERE, "update-2018-2026-nocomments.txt")
RACES = os.path.join(ROOT, "src", "core", "data", "embedded", "races-1950-2017.txt")
COMMENTS_OUT = os.path.join(ROOT, "src", "core", "data", "embedded", "comments-1950-2017.txt")
UPDATE_OUT = os.path.join(ROOT, "examples", "update-2018-2026.txt")
# The program's comment writer (src/core/import/CommentWriter.cpp), built as
# velmora-comment-writer: the one home of the comments' wording.
DEFAULT_WRITER = os.path.join(ROOT, "build", "tools", "comments", "velmora-comment-writer")

EMBEDDED_RACES = 976
EMBEDDED_WITH_COMMENT = 494      # the embedded comment table holds 494 texts
MAX_COMMENT = 889


# ---------------------------------------------------------------- input

def read_lines(path):
    with open(path, "rb") as f:
        data = f.read().decode("ascii")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.rstrip("\r") for line in lines]


class Race:
    def __init__(self, number, record):
        fields = record.split("|")
        fields += [""] * (20 - len(fields))
        self.number = number
        self.record = record
        self.date = fields[0]
        self.year = int(fields[0][6:10])
        self.venue = fields[1]
        self.circuit = fields[2]
        self.winner = fields[4]
        self.cowinners = [f for f in fields[5:7] if f]
        self.team = fields[7]
        self.engine = fields[8]
        self.indy = self.circuit == "Indianapolis" and self.year <= 1960
        self.facts = []
        self.fact_text = ""
        self.laps = None
        self.scheduled = None
        self.event = ""


FACT_PATTERNS = [
    ("team_first", r"first win for the team (.+)"),
    ("engine_first", r"first win for (.+) engines"),
    ("driver_first", r"first win for (.+)"),
    ("driver_only", r"the only win of (.+)"),
    ("team_last", r"last of the (\d+) wins of the team (.+)"),
    ("driver_last", r"last of the (\d+) wins of (.+)"),
    ("team_nth", r"(\d+)(?:st|nd|rd|th) win for the team (.+)"),
    ("engine_nth", r"(\d+)(?:st|nd|rd|th) win for (.+) engines"),
    ("driver_nth", r"(\d+)(?:st|nd|rd|th) win for (.+)"),
    ("record", r"(.+) now holds the record for most wins \((\d+)\), passing (.+) \((\d+)\)"),
    ("youngest", r"youngest winner so far, aged (\d+)"),
    ("shared_win", r"shared win: (.+)"),
    ("shared_2", r"shared second place: (.+)"),
    ("shared_3", r"shared third place: (.+)"),
    ("podium", r"first podium for (.+)"),
    ("pole_win", r"won from pole position"),
    ("grid", r"won from (\d+)(?:st|nd|rd|th) on the grid"),
    ("pole", r"pole position: (.+)"),
    ("fastest", r"fastest lap: (.+)"),
    ("shortened", r"race shortened: (\d+) of (\d+) scheduled laps"),
    ("half", r"half points awarded"),
    ("title_d", r"(.+) made sure of the drivers' title at this race"),
    ("title_c", r"(.+) made sure of the constructors' title at this race"),
    ("home", r"home win for (.+)"),
    ("dsq", r"(.+) finished second on the road but was disqualified"),
    ("not_awarded", r"second place was not awarded, so the record lists the next classified finishers"),
]
FACT_PATTERNS = [(kind, re.compile(pattern + r"$")) for kind, pattern in FACT_PATTERNS]


def parse_fact(text):
    for kind, pattern in FACT_PATTERNS:
        m = pattern.match(text)
        if m:
            return kind, m.groups()
    raise ValueError("unknown fact: %r" % text)


def attach_facts(races, path, first_number):
    rows = read_lines(path)
    if rows[0].split("\t")[0] != "race":
        raise ValueError("%s: missing header" % path)
    rows = rows[1:]
    if len(rows) != len(races):
        raise ValueError("%s: %d rows for %d races" % (path, len(rows), len(races)))
    for i, row in enumerate(rows):
        cols = row.split("\t")
        if len(cols) != 6:
            raise ValueError("%s: row %d has %d columns" % (path, i + 2, len(cols)))
        race = races[i]
        if int(cols[0]) != first_number + i or cols[1] != race.date:
            raise ValueError("%s: row %d does not match race %d (%s)"
                             % (path, i + 2, first_number + i, race.date))
        race.event = cols[2]
        race.laps = int(cols[3])
        race.scheduled = int(cols[4]) if cols[4] else None
        race.fact_text = cols[5]
        for text in cols[5].split(";"):
            text = text.strip()
            if text:
                race.facts.append(parse_fact(text))


# ---------------------------------------------------------------- selection

def notability(race):
    """A score for how much a race deserves a comment; 0 for routine races."""
    score = 0.0
    weights = {
        "driver_first": 10, "driver_only": 10, "record": 12, "youngest": 8,
        "team_first": 9, "engine_first": 7, "title_d": 8, "title_c": 6,
        "half": 8, "shared_win": 9, "shared_2": 5, "shared_3": 5, "dsq": 8,
        "driver_nth": 5, "driver_last": 5, "team_nth": 5, "team_last": 5,
        "engine_nth": 5, "home": 4, "not_awarded": 0,
    }
    for kind, args in race.facts:
        if kind in weights:
            score += weights[kind]
        elif kind == "shortened":
            laps, scheduled = int(args[0]), int(args[1])
            score += 6 if laps * 4 < scheduled * 3 else 4
        elif kind == "grid":
            score += min(5, int(args[0]) - 4)
        elif kind == "podium":
            score += 0.1
    return score


def has_substance(race):
    return any(kind not in ("podium", "pole", "pole_win", "fastest") for kind, _ in race.facts)


# ---------------------------------------------------------------- notable races

NOTABLE_PLACES = ("before", "after", "alone")
COPY_RUN = 6       # a run of this many words of a notable row may not appear in its comment


def words(text):
    return re.findall(r"[a-z0-9']+", text.lower())


def read_notable(races):
    """The notable events by race number, after checking each row against its race."""
    rows = read_lines(NOTABLE)
    if rows[0].split("\t") != ["race", "date", "venue", "facts"]:
        raise ValueError("%s: missing header" % NOTABLE)
    notable = {}
    for i, row in enumerate(rows[1:]):
        cols = row.split("\t")
        if len(cols) != 4:
            raise ValueError("%s: row %d has %d columns" % (NOTABLE, i + 2, len(cols)))
        n = int(cols[0])
        if not 1 <= n <= len(races) or n in notable:
            raise ValueError("%s: row %d names race %d" % (NOTABLE, i + 2, n))
        race = races[n - 1]
        if (cols[1], cols[2]) != (race.date, race.venue):
            raise ValueError("%s: row %d does not match race %d (%s, %s)"
                             % (NOTABLE, i + 2, n, race.date, race.venue))
        notable[n] = cols[3]
    return notable


def read_wording(races, notable):
    """Our sentences for each notable race: number -> (place, covered fact kinds, text).

    place: "before" or "after" the sentences made from the race's fact row, or
    "alone" when the wording tells everything worth telling. The covered kinds
    are facts of the fact row that the wording already tells; they are left
    out of the made sentences."""
    rows = read_lines(NOTABLE_WORDING)
    if rows[0].split("\t") != ["race", "place", "covers", "text"]:
        raise ValueError("%s: missing header" % NOTABLE_WORDING)
    wording = {}
    for i, row in enumerate(rows[1:]):
        cols = row.split("\t")
        if len(cols) != 4:
            raise ValueError("%s: row %d has %d columns" % (NOTABLE_WORDING, i + 2, len(cols)))
        n = int(cols[0])
        if n not in notable or n in wording:
            raise ValueError("%s: row %d: race %d has no notable events or two wordings"
                             % (NOTABLE_WORDING, i + 2, n))
        place, text = cols[1], cols[3]
        covers = set() if cols[2] == "-" else set(cols[2].split(","))
        if place not in NOTABLE_PLACES:
            raise ValueError("%s: row %d: place %r" % (NOTABLE_WORDING, i + 2, place))
        kinds = {kind for kind, _ in races[n - 1].facts}
        if not covers <= kinds:
            raise ValueError("race %d: the wording covers facts the race does not have: %s"
                             % (n, ", ".join(sorted(covers - kinds))))
        check_own_wording(races[n - 1], notable[n], text)
        wording[n] = (place, covers, text)
    missing = sorted(set(notable) - set(wording))
    if missing:
        raise ValueError("no wording for the notable races %s" % missing)
    return wording


# Capitalised words that name no person, team or place of a race.
COMMON_CAPITALS = {"A", "An", "After", "All", "And", "As", "At", "Both", "By", "Days", "During", "Even",
                   "For", "From", "Grand", "He", "His", "In", "It", "Its", "Less", "No", "On", "Only",
                   "Prix", "She", "The", "Their", "There", "They", "This", "Though", "Two", "When",
                   "While", "With", "World", "Championship", "Four", "Five", "Six", "Three", "Over", "On",
                   "Under", "Just", "Light", "Crashes", "Third", "Second", "Behind", "Thirteen", "Further"}


def check_own_wording(race, facts, text):
    """The wording of a notable race tells its facts in our own sentences: it
    copies no run of COPY_RUN words from the row nor a shorter fact of it
    whole (four words or more), and every name and number
    in it is found in the row, the race's fact row or its record."""
    def runs(text):
        out = set()
        for part in re.split(r"[;:]|\.(?!\d)", text):
            w = words(part)
            out |= {tuple(w[i:i + COPY_RUN]) for i in range(len(w) - COPY_RUN + 1)}
        return out
    copied = sorted(runs(text) & runs(facts))
    # A short fact is not copied whole either.
    said = " %s " % " ".join(words(text))
    copied += [tuple(words(part)) for part in facts.split(";")
               if len(words(part)) >= 4 and " %s " % " ".join(words(part)) in said]
    if copied:
        raise ValueError("race %d: the wording copies the notable row: %r" % (race.number, " ".join(copied[0])))
    sources = " ".join([facts, race.event, race.record] + ["%s %s" % (k, " ".join(a)) for k, a in race.facts])
    known = set(re.findall(r"[A-Za-z0-9'.-]+", sources))
    known |= {w.rstrip("s").rstrip("'") for w in known}
    known |= {re.sub(r"^(\d+)(?:st|nd|rd|th)$", r"\1", w) for w in known}
    for word in re.findall(r"[A-Za-z0-9][A-Za-z0-9'.-]*", text):
        word = word.rstrip(".")
        bare = re.sub(r"'s$", "", word)
        bare = re.sub(r"^(\d+)(?:st|nd|rd|th)$", r"\1", bare)
        if bare in COMMON_CAPITALS or not (bare[0].isupper() or bare[0].isdigit()):
            continue
        if bare not in known and bare.rstrip("s") not in known:
            raise ValueError("race %d: the wording names %r, found in none of the inputs" % (race.number, bare))


# ---------------------------------------------------------------- checks

def check_comment(number, text):
    if "|" in text:
        raise ValueError("race %d: comment holds '|'" % number)
    if any(not (32 <= ord(ch) < 127) for ch in text):
        raise ValueError("race %d: comment holds a character outside printable ASCII" % number)
    if len(text) > MAX_COMMENT:
        raise ValueError("race %d: comment longer than %d characters" % (number, MAX_COMMENT))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def write_bytes(path, data):
    tmp = path + ".tmp"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ---------------------------------------------------------------- main

def comment_request(race, notable, wording):
    """The comment writer's input line for a race (see comment_writer.cpp)."""
    if race.number in wording:
        place, covers, own = wording[race.number]
        extra = [place, ",".join(sorted(covers)) or "-", own, notable[race.number]]
    else:
        extra = ["", "", "", ""]
    return "\t".join([str(race.number), race.record, race.fact_text] + extra)


def write_comments(writer, races, winners, notable, wording):
    """The comments of the races, worded by the program's comment writer."""
    lines = ["\t".join(sorted(winners))] + [comment_request(r, notable, wording) for r in races]
    try:
        done = subprocess.run([writer], input="\n".join(lines) + "\n", capture_output=True, text=True,
                              encoding="ascii")
    except OSError as e:
        raise SystemExit("the comment writer %s cannot be run (%s); build it first: "
                         "cmake --build build --target velmora-comment-writer" % (writer, e))
    if done.returncode != 0:
        raise ValueError(done.stderr.strip())
    texts = done.stdout.split("\n")[:len(races)]
    return {race.number: text for race, text in zip(races, texts)}


def build(writer):
    """The two output files as bytes, keyed by path."""
    race_lines = read_lines(RACES)
    if len(race_lines) != EMBEDDED_RACES:
        raise ValueError("%s: expected %d races, found %d" % (RACES, EMBEDDED_RACES, len(race_lines)))
    old = [Race(i + 1, line) for i, line in enumerate(race_lines)]

    update = read_lines(UPDATE_IN)
    stars = update.index("***")
    update_races = update[:stars]
    for line in update_races:
        if line.count("|") != 20 or not line.endswith("|"):
            raise ValueError("update race line without an empty 21st field: %r" % line)
    new = [Race(EMBEDDED_RACES + 1 + i, line[:-1]) for i, line in enumerate(update_races)]

    attach_facts(old, FACTS_OLD, 1)
    attach_facts(new, FACTS_NEW, EMBEDDED_RACES + 1)
    notable = read_notable(old + new)
    wording = read_wording(old + new, notable)

    winners = set()
    for race in old + new:
        winners.add(race.winner)
        winners.update(race.cowinners)

    # The embedded table comments the most notable races: every race with
    # notable events, then the rest by score, ties by race number, up to the
    # fixed number the table holds.
    ranked = sorted((r for r in old if r.number in notable or has_substance(r)),
                    key=lambda r: (r.number not in notable, -notability(r), r.number))
    chosen = {r.number for r in ranked[:EMBEDDED_WITH_COMMENT]}
    if len(chosen) != EMBEDDED_WITH_COMMENT:
        raise ValueError("only %d races qualify for a comment" % len(chosen))

    worthy_new = [race for race in new
                  # No fixed count here: every race with notable events or more than
                  # routine facts, and those where a future winner stood on the podium
                  # for the first time.
                  if race.number in notable or has_substance(race) or any(
                      kind == "podium" and args[0] in winners for kind, args in race.facts)]
    worded = write_comments(writer, [r for r in old if r.number in chosen] + worthy_new, winners, notable, wording)

    comments = []
    for race in old:
        text = worded.get(race.number, "")
        check_comment(race.number, text)
        comments.append(text)

    new_comments = []
    for race in new:
        text = worded.get(race.number, "")
        check_comment(race.number, text)
        new_comments.append(text)

    out = [line + text for line, text in zip(update_races, new_comments)] + update[stars:]
    return {COMMENTS_OUT: crlf(comments), UPDATE_OUT: crlf(out)}, comments, new_comments


def main(argv):
    args = argv[1:]
    writer = DEFAULT_WRITER
    if len(args) >= 2 and args[-2] == "--writer":
        writer = args[-1]
        args = args[:-2]
    check = args == ["--check"]
    if args and not check:
        print(__doc__.strip().splitlines()[-2].strip(), file=sys.stderr)
        return 2
    files, comments, new_comments = build(writer)
    if check:
        stale = []
        for path, data in sorted(files.items()):
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            print("not what the generator writes now: %s\n"
                  "run python3 tools/comments/generate_comments.py and commit the result"
                  % ", ".join(stale), file=sys.stderr)
            return 1
        print("the comment table and the example update file are up to date")
        return 0
    for path, data in files.items():
        write_bytes(path, data)
    print("%s: %d races, %d with a comment" % (os.path.relpath(COMMENTS_OUT, ROOT), len(comments),
                                               sum(1 for c in comments if c)))
    print("%s: %d races, %d with a comment" % (os.path.relpath(UPDATE_OUT, ROOT), len(new_comments),
                                               sum(1 for c in new_comments if c)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
