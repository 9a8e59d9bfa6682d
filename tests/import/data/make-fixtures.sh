#!/bin/bash
# Makes the import tests' fixtures from a full F1DB SQLite release (f1db-sqlite.zip):
#   f1db-sqlite.zip   the release cut small: race results of the first three places, the pole
#                     sitter and the fastest lap only,
#                     no other session data, no entry lists; every race, name and champion kept
#   claims-100gb.zip  a zip whose "f1db.db" entry claims 100 GB (its data are a few bytes)
# Usage: bash tests/import/data/make-fixtures.sh PATH/TO/f1db-sqlite.zip
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
unzip -q -o "$1" f1db.db -d "$WORK"
sqlite3 "$WORK/f1db.db" <<'SQL'
DELETE FROM race_data WHERE type <> 'RACE_RESULT';
DELETE FROM race_data WHERE (position_number IS NULL OR position_number > 3)
  AND coalesce(race_pole_position, 0) = 0 AND coalesce(race_fastest_lap, 0) = 0;
DELETE FROM race_driver_standing;
DELETE FROM race_constructor_standing;
DELETE FROM season_entrant_driver;
DELETE FROM season_entrant_chassis;
DELETE FROM season_entrant_engine;
DELETE FROM season_entrant_tyre_manufacturer;
DELETE FROM season_entrant_constructor;
DELETE FROM season_entrant;
DELETE FROM season_driver;
DELETE FROM season_constructor;
DELETE FROM season_engine_manufacturer;
DELETE FROM season_tyre_manufacturer;
DELETE FROM season_driver_standing WHERE championship_won = 0 AND position_number > 3;
DELETE FROM season_constructor_standing WHERE championship_won = 0 AND position_number > 3;
DELETE FROM chassis;
DELETE FROM engine;
DELETE FROM entrant;
DELETE FROM driver_family_relationship;
DELETE FROM constructor_chronology;
VACUUM;
SQL
python3 - "$WORK/f1db.db" "$HERE" <<'PY'
import struct, sys, zipfile, zlib
db, here = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(here + "/f1db-sqlite.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    info = zipfile.ZipInfo("f1db.db", (2026, 8, 21, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    z.writestr(info, open(db, "rb").read())

# A stored entry of 16 bytes whose zip64 sizes say 100 GB.
name, data, claimed = b"f1db.db", b"SQLite format 3\0", 100 * 10**9
crc = zlib.crc32(data)
extra = struct.pack("<HHQQ", 1, 16, claimed, len(data))
local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF, len(name), len(extra)) + name + extra
central_extra = struct.pack("<HHQQQ", 1, 24, claimed, len(data), 0)
central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 0, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                      len(name), len(central_extra), 0, 0, 0, 0, 0xFFFFFFFF) + name + central_extra
body = local + data
end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(body), 0)
open(here + "/claims-100gb.zip", "wb").write(body + central + end)
PY
ls -l "$HERE"/*.zip
