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

Every sentence is built from the facts of the race, its notable events and
the fields of its own record (winner, team, engine, circuit, venue); nothing
else is added. The output depends only on the inputs: phrasings are chosen
by a checksum of the race number, so running it again gives the same files.

Usage: python3 tools/comments/generate_comments.py          rewrite both files
       python3 tools/comments/generate_comments.py --check  compare them with a fresh run
"""

import os
import re
import sys
import zlib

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

# Engines named after a sponsor or a new owner while another maker built them:
# a win with them is a win "for engines badged X", never "with X power".
REBADGED = {"TAG", "TAG Heuer", "BWT Mercedes", "RBPT", "Honda RBPT", "Red Bull Ford"}

# The winner as a later subject or object, settled once the comment is whole.
HE = "\x01"
HIM = "\x02"

EMBEDDED_RACES = 976
EMBEDDED_WITH_COMMENT = 494      # the embedded comment table holds 494 texts
MAX_COMMENT = 889
SOFT_LENGTH = 250                # optional details are dropped beyond this


# ---------------------------------------------------------------- helpers

def pick(race, key, options):
    """Deterministic choice among phrasings, spread by race number."""
    h = zlib.crc32(("%d/%s" % (race, key)).encode("ascii"))
    return options[h % len(options)]


WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven",
         "eight", "nine", "ten"]
ORD_WORDS = ["zeroth", "first", "second", "third", "fourth", "fifth", "sixth",
             "seventh", "eighth", "ninth", "tenth"]


def num(n):
    return WORDS[n] if n <= 10 else str(n)


def ordinal(n):
    if n <= 10:
        return ORD_WORDS[n]
    if 10 <= n % 100 <= 20:
        suffix = "th"
    else:
        suffix = {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return "%d%s" % (n, suffix)


def poss(name):
    return name + "'s"


def team_poss_ok(team):
    return not (team.endswith(".") or team.endswith("s"))


def join_and(items):
    items = list(items)
    if len(items) <= 1:
        return "".join(items)
    return ", ".join(items[:-1]) + " and " + items[-1]


def cap(text):
    return text[:1].upper() + text[1:]


def circuit_place(circuit):
    place = re.sub(r" \((Old|New)\)$", "", circuit)
    if place in ("Nurburgring", "A1 Ring", "Osterreichring", "Hungaroring", "Avus"):
        place = "the " + place
    return place


def country_of(venue):
    """The venue as a country name for "at home in ...", or None."""
    if "(" in venue or venue in ("Europe", "Pacific", "San Marino", "Luxembourg"):
        return None
    if venue in ("United States", "Netherlands"):
        return "the " + venue
    return venue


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


# ---------------------------------------------------------------- wording

class Writer:
    """Builds the comment of one race from its facts.

    The first sentence tells the win: the winner's milestone as a clause with
    the winner as subject, how the win came about (home crowd, shared car,
    grid place, pole) and one more thing the winner did (a team's or engine's
    milestone, the youngest winner, the title). Whatever does not fit follows
    in sentences of its own: further milestones, records, a shortened
    distance, shared places, titles settled for others, first podiums.

    The winner as a later subject is written as the placeholder HE and
    settled at the end: "he" while he is the last person named, his surname
    after another driver has been named."""

    def __init__(self, race, later_winners, skip=()):
        self.r = race
        self.n = race.number
        self.later_winners = later_winners
        self.f = {}
        for kind, args in race.facts:
            if kind not in skip:
                self.f.setdefault(kind, []).append(args)

    def has(self, kind):
        return kind in self.f

    def one(self, kind):
        return self.f[kind][0]

    def choose(self, key, options):
        return pick(self.n, key, [o for o in options if o is not None])

    def rotate(self, key, options):
        """All the options, starting from the one choose() would take."""
        options = [o for o in options if o is not None]
        first = options.index(pick(self.n, key, options))
        return options[first:] + options[:first]

    def car(self):
        """The winner's car, for sentences about an engine maker."""
        team = self.r.team
        if self.r.indy or team == self.r.engine:
            return ""
        if " " in team:
            return ", driving for %s" % team
        return ", in %s %s" % ("an" if team[0] in "AEIOU" else "a", team)

    def entrant(self, team):
        return ("the entrant " + team) if self.r.indy else team

    # -- the win itself ---------------------------------------------------

    def has_driver_lead(self):
        return any(self.has(k) for k in ("driver_only", "driver_first", "driver_last", "driver_nth"))

    def driver_lead(self):
        """A clause about the winner's own career: (text, form), form "cl"
        when the winner is its subject, "cls" when something else is."""
        r, W = self.r, self.r.winner
        wc = "World Championship " if r.indy else ""
        gp = "" if r.indy else "Grand Prix "
        last = self.f.get("driver_last")
        nth = self.f.get("driver_nth")
        if self.has("driver_only"):
            return self.choose("only", [
                ("%s scored his only %swin" % (W, wc), "cl"),
                ("%s took the only %swin of his career" % (W, wc), "cl"),
                ("%s won for the one and only time" % W, "cl") if not r.indy else None,
                ("%s won the Indianapolis 500, his only World Championship win" % W, "cl")
                if r.indy else None,
            ])
        if self.has("driver_first"):
            return self.choose("first", [
                ("%s won for the first time" % W, "cl"),
                ("%s took his first %s%swin" % (W, gp, wc), "cl"),
                ("%s scored his maiden %swin" % (W, wc), "cl"),
            ])
        if last:
            total = int(last[0][0])
            return self.choose("last", [
                ("%s won for the %s and last time" % (W, ordinal(total)), "cl"),
                ("%s took the last of his %s wins" % (W, num(total)), "cl"),
                ("%s scored the last of his %s wins" % (W, num(total)), "cl"),
            ])
        k = int(nth[0][0])
        return self.choose("nth", [
            ("%s won for the %s time" % (W, ordinal(k)), "cl"),
            ("%s took his %s win" % (W, ordinal(k)), "cl"),
            ("%s scored the %s win of his career" % (W, ordinal(k)), "cl"),
            ("%s %s win came at %s" % (poss(W), ordinal(k), circuit_place(r.circuit)), "cls"),
        ])

    def engines(self, E):
        """Engines named by their maker, or by a badge on another maker's engine."""
        return ("engines badged " + E) if E in REBADGED else (E + " engines")

    def team_bits(self):
        """Team and engine milestones, each as (verb phrase, noun phrase):
        "gave Lotus its first win" after the winner, or "the first for
        Lotus" after "The win was also"."""
        bits = []
        tf = self.f.get("team_first")
        ef = self.f.get("engine_first")
        if tf and ef:
            T, E = self.entrant(tf[0][0]), ef[0][0]
            if E in REBADGED:
                bits.append((["gave %s its first win, the first too for %s" % (T, self.engines(E))],
                             "the first both for %s and for %s" % (T, self.engines(E))))
            else:
                bits.append((self.rotate("tfef", [
                    "gave both %s and %s their first win" % (T, self.engines(E)),
                    "scored the first win for %s and for %s" % (T, self.engines(E)),
                ]), "the first for %s and for %s" % (T, self.engines(E))))
        elif tf:
            T = self.entrant(tf[0][0])
            bits.append((self.rotate("tf", [
                "gave %s its first win" % T,
                "scored the first win for %s" % T,
                "brought %s its first win" % T,
            ]), "the first for %s" % T))
        elif ef:
            E = ef[0][0]
            bits.append((self.rotate("ef", [
                "scored the first win for %s" % self.engines(E),
                "gave %s their first win" % self.engines(E) if E not in REBADGED else None,
            ]), "the first for %s" % self.engines(E)))
        for k, T in self.f.get("team_nth", []):
            k, T = int(k), self.entrant(T)
            bits.append((self.rotate("tn", [
                "gave %s its %s win" % (T, ordinal(k)),
                "brought up win number %d for %s" % (k, T),
            ]), "the %s for %s" % (ordinal(k), T)))
        for k, E in self.f.get("engine_nth", []):
            k = int(k)
            bits.append((self.rotate("en", [
                "scored the %s win for %s" % (ordinal(k), self.engines(E)),
                "gave %s their %s win" % (self.engines(E), ordinal(k)) if E not in REBADGED else None,
            ]), "the %s for %s" % (ordinal(k), self.engines(E))))
        for k, T in self.f.get("team_last", []):
            k, T = int(k), self.entrant(T)
            bits.append((self.rotate("tl", [
                "gave %s the last of its %s wins" % (T, num(k)),
                "scored the last of the %s wins of %s" % (num(k), T),
            ]), "the last of the %s wins of %s" % (num(k), T)))
        return bits

    def team_lead(self):
        """The lead clause when only team or engine facts exist: (text, form);
        it tells the first team bit."""
        r, W = self.r, self.r.winner
        if self.has("team_first"):
            T = self.entrant(self.one("team_first")[0])
            if self.has("engine_first"):
                E = self.one("engine_first")[0]
                if E in REBADGED:
                    return ("%s gave %s its first win, the first too for %s" % (W, T, self.engines(E)), "cl")
                return self.choose("tflead", [
                    ("%s gave both %s and %s their first win" % (W, T, self.engines(E)), "cl"),
                    ("the first win for %s, and for %s, went to %s" % (T, self.engines(E), W), "cls"),
                ])
            return self.choose("tlead", [
                ("%s gave %s its first win" % (W, T), "cl"),
                ("%s won for the first time, with %s driving" % (T, W), "cls") if not r.indy else None,
                ("the first win for %s went to %s" % (T, W), "cls"),
                ("%s scored the first win for %s" % (W, T), "cl"),
            ])
        if self.has("engine_first"):
            E = self.one("engine_first")[0]
            return self.choose("elead", [
                ("%s gave %s their first win%s" % (W, self.engines(E), self.car()), "cl")
                if E not in REBADGED else None,
                ("%s scored the first win for %s%s" % (W, self.engines(E), self.car()), "cl"),
                ("the first win for %s went to %s%s" % (self.engines(E), W, self.car()), "cls"),
            ])
        if self.has("team_nth"):
            k, T = self.one("team_nth")
            k = int(k)
            return self.choose("tnlead", [
                ("%s gave %s its %s win" % (W, T, ordinal(k)), "cl"),
                ("%s brought up win number %d for %s" % (W, k, T), "cl"),
                ("%s %s win went to %s" % (poss(T), ordinal(k), W), "cls") if team_poss_ok(T) else None,
            ])
        if self.has("engine_nth"):
            k, E = self.one("engine_nth")
            k = int(k)
            return self.choose("enlead", [
                ("%s gave %s their %s win%s" % (W, self.engines(E), ordinal(k), self.car()), "cl")
                if E not in REBADGED else None,
                ("%s scored the %s win for %s%s" % (W, ordinal(k), self.engines(E), self.car()), "cl"),
            ])
        k, T = self.one("team_last")
        k, T = int(k), self.entrant(self.one("team_last")[1])
        return self.choose("tllead", [
            ("%s gave %s the last of its %s wins" % (W, T, num(k)), "cl"),
            ("the last of the %s wins of %s went to %s" % (num(k), T, W), "cls"),
        ])

    # -- how the win came about -------------------------------------------

    def hat_trick(self):
        """True when the winner started from pole and set the fastest lap."""
        fl = self.f.get("fastest")
        return (self.has("pole_win") and fl is not None
                and fl[0][0] in [self.r.winner] + self.r.cowinners)

    def adverbials(self, with_lead):
        """Phrases about how the win came about, as (kind, phrase)."""
        r = self.r
        out = []
        if self.has("grid"):
            g = ordinal(int(self.one("grid")[0]))
            out.append(("grid", self.choose("grid", [
                "from %s on the grid" % g,
                "after starting %s" % g,
                "from %s place on the grid" % g,
            ])))
        if self.has("home"):
            country = country_of(r.venue)
            out.append(("home", self.choose("home", [
                "at home in %s" % country if country else None,
                "on home soil",
                "in front of his home crowd",
                "before his home fans",
                "on home ground" if with_lead else None,
            ])))
        if self.has("shared_win"):
            names = self.one("shared_win")[0].split(" / ")
            others = join_and(n for n in names if n != r.winner)
            out.append(("shared", self.choose("sharedw", [
                "in a car shared with %s" % others,
                "sharing the drive with %s" % others,
            ])))
        return out

    def pole_phrase(self):
        if self.hat_trick():
            return self.choose("hat", [
                "from pole position and with the fastest lap",
                "from pole and with the fastest lap",
            ])
        if self.has("pole_win"):
            return self.choose("pole", ["from pole position", "from pole"])
        return None

    # -- what else the winner did -----------------------------------------

    def young_phrases(self):
        age = self.one("youngest")[0]
        join = self.choose("young", [
            "became, at %s, the youngest winner so far" % age,
            "at %s became the youngest winner yet" % age,
        ])
        alone = self.choose("youngs", [
            "at %s, %s was the youngest winner so far" % (age, HE),
            "%s was, at %s, the youngest winner to date" % (HE, age),
        ])
        return join, alone

    def titles(self):
        """The drivers' and the constructors' champion settled here, or None.
        A constructor named like the winner (Brabham, McLaren) is called
        "the ... team", so that the name is not read as the driver's."""
        d = self.f.get("title_d")
        c = self.f.get("title_c")
        C = c[0][0] if c else None
        if C and C in self.r.winner.split():
            C = "the %s team" % C
        return (d[0][0] if d else None), C

    def own_team_title(self):
        c = self.f.get("title_c")
        return bool(c) and c[0][0] == self.r.team

    def clinched(self, key):
        return self.choose(key, ["clinched", "sealed", "secured", "wrapped up"])

    def own_title_phrases(self):
        """The winner's own title as a verb phrase after him and as a sentence."""
        D, C = self.titles()
        r = self.r
        if self.own_team_title():
            rest = self.choose("trest", [
                ", with %s taking the constructors' title" % C,
                " as %s took the constructors' title" % C,
            ])
        elif C:
            rest = ", while the constructors' title went to %s" % C
        else:
            rest = ""
        join = self.choose("tj", [
            "%s the drivers' title" % self.clinched("tjv"),
            "%s the championship" % self.clinched("tjv"),
            "became champion" if not rest else None,
        ]) + rest
        alone = self.choose("ta", [
            "%s %s the drivers' title" % (HE, self.clinched("tav")),
            "the win made %s champion" % HIM if not rest else None,
            "with it %s %s the championship" % (HE, self.clinched("tav")),
        ]) + rest
        return join, alone

    # -- the rest of the day ----------------------------------------------

    def record_item(self, attached, main=""):
        who, k, prev, pk = self.one("record")
        if who != self.r.winner:
            return "%s now held the record for most wins (%s), passing %s (%s)" % (who, k, prev, pk)
        if attached and (self.has("driver_nth") or self.has("driver_last")):
            # The lead already gives the number of wins.
            return self.choose("recordatt", [
                "taking the record for most wins from %s (%s)" % (prev, pk) if " took " not in main else None,
                "which put him ahead of %s %s as the driver with the most wins" % (poss(prev), pk),
            ])
        if attached:
            return self.choose("recordatt", [
                "which gave him the record for most wins, %s against %s %s" % (k, poss(prev), pk),
                "and with %s wins %s passed %s %s to hold the record" % (k, HE, poss(prev), pk),
                "taking the record for most wins from %s (%s)" % (prev, pk),
            ])
        return self.choose("record", [
            "%s took the record for most wins, passing %s (%s) with %s" % (who, prev, pk, k),
            "with his %s win %s passed %s %s to hold the record" % (ordinal(int(k)), who, poss(prev), pk),
            "%s became the driver with the most wins, %s, passing %s (%s)" % (who, k, prev, pk),
        ])

    def shortened_item(self, first):
        laps, sched = (int(x) for x in self.one("shortened"))
        W = self.r.winner
        if first:
            if sched - laps == 1:
                opts = ["%s won over %d laps, one fewer than the %d scheduled" % (W, laps, sched),
                        "%s won a race cut by one lap, to %d of the scheduled %d" % (W, laps, sched),
                        "%s won a Grand Prix shortened by one lap, to %d of %d laps" % (W, laps, sched)
                        if not self.r.indy else None]
            elif laps == 1:
                opts = ["%s won with just one of the %d scheduled laps run" % (W, sched)]
            elif laps * 2 < sched:
                opts = ["%s won after just %s of the %d scheduled laps" % (W, num(laps), sched),
                        "%s won a race cut short after %s of the %d scheduled laps" % (W, num(laps), sched)]
            else:
                opts = ["%s won a race cut short after %d of the %d scheduled laps" % (W, laps, sched),
                        "%s won over a distance cut to %d of the scheduled %d laps" % (W, laps, sched)]
        elif sched - laps == 1:
            opts = ["the distance was cut by one lap, to %d of the scheduled %d" % (laps, sched),
                    "the race ran %d laps, one fewer than scheduled" % laps,
                    "the race ended one lap short of the scheduled %d" % sched]
        elif laps == 1:
            opts = ["only one of the %d scheduled laps was run" % sched,
                    "just one lap of the scheduled %d was run" % sched]
        else:
            opts = ["the race ended after %d of the %d scheduled laps" % (laps, sched),
                    "only %d of the %d scheduled laps were run" % (laps, sched),
                    "the distance was cut to %d of the scheduled %d laps" % (laps, sched),
                    "the Indianapolis 500 ended after %d of its %d laps" % (laps, sched)
                    if self.r.indy else
                    "the Grand Prix was cut short after %d of %d laps" % (laps, sched)]
        text = self.choose("short", opts)
        if self.has("half"):
            text += self.choose("half", [", and half points were awarded",
                                         ", so only half points were awarded",
                                         "; half points were awarded"])
        return text

    def shared_names(self):
        names = []
        for kind in ("shared_2", "shared_3"):
            for args in self.f.get(kind, []):
                names += args[0].split(" / ")
        return names

    def shared_places_item(self, first):
        s2 = self.f.get("shared_2")
        s3 = self.f.get("shared_3")
        n2 = join_and(s2[0][0].split(" / ")) if s2 else None
        n3 = join_and(s3[0][0].split(" / ")) if s3 else None
        if n2 and n3:
            text = self.choose("sh23", [
                "%s shared second place, %s third" % (n2, n3),
                "second place went to %s in a shared car, third to %s" % (n2, n3),
            ])
        else:
            names, place = (n2, "second") if n2 else (n3, "third")
            text = self.choose("sh", [
                "%s shared the %s-placed car" % (names, place),
                "%s shared %s place" % (names, place),
                "%s place went to %s, who shared a car" % (place, names),
            ])
        if first:
            text = self.choose("shfirst", ["%s won; %s", "%s won, and %s", "%s won, while %s"]) % (
                self.r.winner, text)
        return text

    def title_item(self, first):
        """The titles settled here other than the winner's own."""
        r, W = self.r, self.r.winner
        D, C = self.titles()
        if D == W:
            D = None
        if D and C:
            text = self.choose("both", [
                "%s %s the drivers' title and %s the constructors'" % (D, self.clinched("bv"), C),
                "both titles were settled: the drivers' for %s, the constructors' for %s" % (D, C),
                "the drivers' title went to %s and the constructors' title to %s" % (D, C),
            ])
        elif D:
            text = self.choose("td", [
                "%s %s the drivers' title" % (D, self.clinched("tdv")),
                "%s was confirmed as champion" % D,
                "the drivers' title was settled in favour of %s" % D,
                "%s became champion" % D,
            ])
        elif self.own_team_title():
            text = self.choose("tc", [
                "%s %s the constructors' title" % (C, self.clinched("tcv")),
                "the win sealed the constructors' title for %s" % C if not first else None,
            ])
        else:
            text = self.choose("tc2", [
                "%s %s the constructors' title" % (C, self.clinched("tcv")),
                "the constructors' title went to %s" % C,
            ])
        if first:
            if D or not self.own_team_title():
                text = self.choose("tfirst", ["%s won, and %s", "%s won, while %s", "%s won as %s"]) % (W, text)
            else:
                text = self.choose("tfirst2", ["%s won, and %s", "%s won as %s"]) % (W, text)
        return text

    def podium_item(self, first):
        shared = self.shared_names()
        names = [a[0] for a in self.f.get("podium", [])
                 if a[0] in self.later_winners and a[0] not in shared]
        if not names or len(names) > 2:
            return None
        if len(names) == 1:
            P = names[0]
            text = self.choose("pod", [
                "%s took his first podium" % P,
                "%s finished on the podium for the first time" % P,
                "%s stood on the podium for the first time" % P,
            ])
        else:
            text = "%s both took their first podium" % join_and(names)
        if first:
            text = self.r.winner + self.choose("podfirst", [" won, and ", " won; ", " won, while "]) + text
        return text

    def dsq_item(self):
        who = self.one("dsq")[0]
        return ("%s finished second on the road but was disqualified, and second place "
                "was not awarded; the next two classified finishers are listed in its place" % who)

    # -- assembly ----------------------------------------------------------

    def compose(self, budget=True):
        r, W = self.r, self.r.winner
        D, C = self.titles()
        with_lead = self.has_driver_lead() or bool(self.team_bits())
        adverbials = [phrase for _, phrase in self.adverbials(with_lead)]
        bits = self.team_bits()
        main, form = None, None
        if self.has_driver_lead():
            main, form = self.driver_lead()
        elif bits:
            main, form = self.team_lead()
            bits = bits[1:]
        elif adverbials or self.has("youngest"):
            first = adverbials.pop(0) if adverbials else ""
            main, form = ("%s won %s" % (W, first)).rstrip(), "cl"
            if first.startswith("at home") or first.startswith("from") or first.startswith("after"):
                pass
            elif first and pick(self.n, "homeat", [1, 0]):
                main += " at " + circuit_place(r.circuit)
        elif D == W:
            main, form = "%s won" % W, "cl"
        if main is not None and budget and pick(self.n, "usepole", [1, 1, 0]) and len(adverbials) < 2:
            pole = self.pole_phrase()
            if pole:
                adverbials.append(pole)

        # Things the winner did besides winning: (joined phrase, sentence).
        deeds = []
        for verb, noun in bits:
            deeds.append((verb, "the win was also " + noun))
        if self.has("youngest"):
            deeds.insert(0, self.young_phrases())
        if D == W:
            deeds.append(self.own_title_phrases())

        sentences = []
        if main is not None:
            for phrase in adverbials[:2]:
                main += (" " if main.endswith(" won") else ", ") + phrase
            if form == "cl" and deeds:
                verbs = deeds.pop(0)[0]
                if isinstance(verbs, str):
                    verbs = [verbs]
                used = set(main.split())
                verb = next((v for v in verbs if v.split()[0] not in used), verbs[0])
                main += (", and " if "," in main or " and " in main else " and ") + verb
            if self.has("record") and len(main) < 110:
                main += ", " + self.record_item(attached=True, main=main)
                record_done = True
            else:
                record_done = False
            sentences.append(main)
            for _, alone in deeds:
                sentences.append(alone)
        else:
            record_done = False

        items = []
        if self.has("record") and not record_done:
            items.append(self.record_item(attached=False))

        def first_item():
            return not sentences and not items

        if self.has("dsq"):
            items.append(self.dsq_item())
        if self.has("shortened"):
            items.append(self.shortened_item(first=first_item()))
        elif self.has("half"):
            items.append("half points were awarded")
        if self.has("shared_2") or self.has("shared_3"):
            items.append(self.shared_places_item(first=first_item()))
        if (D or C) and D != W:
            items.append(self.title_item(first=first_item()))
        if budget:
            podium = self.podium_item(first=first_item())
            if podium:
                items.append(podium)

        if not sentences and items:
            sentences.append(items.pop(0))
        if items:
            second = items[0]
            if len(items) > 1:
                second += self.choose("join", ["; ", "; ", ", and "]) + items[1]
            sentences.append(second)
            if len(items) > 2:
                sentences.append("; ".join(items[2:]))
        return " ".join(cap(s) + ("" if s.endswith(".") else ".") for s in sentences)

    def comment(self):
        text = self.compose(budget=True)
        if len(text) > SOFT_LENGTH:
            text = self.compose(budget=False)
        return text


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


def person_names(race, notable_text):
    """Everyone but the winner whom a comment of this race may name."""
    names = set(race.cowinners)
    for kind, args in race.facts:
        if kind in ("podium", "title_d", "dsq", "pole", "fastest"):
            names.add(args[0])
        elif kind in ("shared_win", "shared_2", "shared_3"):
            names.update(args[0].split(" / "))
        elif kind == "record":
            names.update((args[0], args[2]))
    names.update(re.findall(r"[A-Z][a-z]+(?: (?:von |de )?[A-Z][A-Za-z'-]+)+", notable_text))
    names.discard(race.winner)
    return {n for n in names if not any(w in n for w in ("Championship", "Grand Prix", "King"))}


def settle_pronouns(text, race, others):
    """Replaces each HE and HIM with "he"/"him" while the winner is the last
    person named, otherwise with his surname (his full name when another
    person named shares it)."""
    winner = race.winner
    surname = winner.split()[-1]
    other_surnames = {o.split()[-1] for o in others}
    own = winner if surname in other_surnames else surname
    marks = [o for o in others] + [s for s in other_surnames if s != surname]
    out = ""
    last_self = -1
    for ch in text:
        if ch not in (HE, HIM):
            out += ch
            continue
        seen_self = max(out.rfind(winner), out.rfind(own), last_self)
        seen_other = max([out.rfind(m) for m in marks] + [-1])
        if seen_self >= seen_other:
            word = "he" if ch == HE else "him"
        else:
            word = own
        if out == "" or out.endswith(". "):
            word = cap(word)
        last_self = len(out)
        out += word
    return out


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

def make_comment(race, winners, notable, wording):
    if race.number in wording:
        place, covers, own = wording[race.number]
        made = "" if place == "alone" else Writer(race, winners, skip=covers).comment()
        parts = [own, made] if place == "before" else [made, own]
        text = " ".join(p for p in parts if p)
        others = person_names(race, notable[race.number])
    else:
        text = Writer(race, winners).comment()
        others = person_names(race, "")
    return settle_pronouns(text, race, others)


def build():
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

    comments = []
    for race in old:
        text = make_comment(race, winners, notable, wording) if race.number in chosen else ""
        check_comment(race.number, text)
        comments.append(text)

    new_comments = []
    for race in new:
        # No fixed count here: every race with notable events or more than
        # routine facts, and those where a future winner stood on the podium
        # for the first time.
        worthy = race.number in notable or has_substance(race) or any(
            kind == "podium" and args[0] in winners for kind, args in race.facts)
        text = make_comment(race, winners, notable, wording) if worthy else ""
        check_comment(race.number, text)
        new_comments.append(text)

    out = [line + text for line, text in zip(update_races, new_comments)] + update[stars:]
    return {COMMENTS_OUT: crlf(comments), UPDATE_OUT: crlf(out)}, comments, new_comments


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print(__doc__.strip().splitlines()[-2].strip(), file=sys.stderr)
        return 2
    files, comments, new_comments = build()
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
