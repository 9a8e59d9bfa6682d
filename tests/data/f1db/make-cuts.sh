#!/usr/bin/env bash
# Makes the small F1DB databases the tests read, from the full release: unzip
# f1db-sqlite.zip and pass its f1db.db. Each keeps the seasons FIRST..YEAR up to
# ROUND, with F1DB's own statements for cutting a release after a race, and drops the
# earlier seasons' races and the bulky practice, warm-up and pit-stop rows.
set -euo pipefail
FULL="$1"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

cut() { # OUT FIRST YEAR ROUND
    local out="$HERE/$1"
    rm -f "$out"
    cp "$FULL" "$out"
    sqlite3 "$out" <<SQL
CREATE TEMP TABLE cut_point AS SELECT $3 AS year, $4 AS round;
CREATE TEMP TABLE dropped_race AS
  SELECT race.id FROM race, cut_point c
  WHERE race.year > c.year OR (race.year = c.year AND race.round > c.round) OR race.year < $2;
DELETE FROM race_data WHERE race_id IN (SELECT id FROM dropped_race);
DELETE FROM race_driver_standing WHERE race_id IN (SELECT id FROM dropped_race);
DELETE FROM race_constructor_standing WHERE race_id IN (SELECT id FROM dropped_race);
DELETE FROM race WHERE id IN (SELECT id FROM dropped_race);
DELETE FROM season_entrant_driver WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_entrant_tyre_manufacturer WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_entrant_engine WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_entrant_chassis WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_entrant_constructor WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_entrant WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_driver WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_constructor WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_engine_manufacturer WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_tyre_manufacturer WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_driver_standing WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_constructor_standing WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season WHERE year > (SELECT year FROM cut_point) OR year < $2;
DELETE FROM season_driver_standing WHERE year = (SELECT year FROM cut_point);
INSERT INTO season_driver_standing
  SELECT r.year, s.position_display_order, s.position_number, s.position_text,
         s.driver_id, s.points, s.championship_won
  FROM race_driver_standing s JOIN race r ON r.id = s.race_id
  JOIN cut_point c ON c.year = r.year AND c.round = r.round;
DELETE FROM season_constructor_standing WHERE year = (SELECT year FROM cut_point);
INSERT INTO season_constructor_standing
  SELECT r.year, s.position_display_order, s.position_number, s.position_text,
         s.constructor_id, s.engine_manufacturer_id, s.points, s.championship_won
  FROM race_constructor_standing s JOIN race r ON r.id = s.race_id
  JOIN cut_point c ON c.year = r.year AND c.round = r.round;
DELETE FROM race_data WHERE type IN ('PIT_STOP', 'FREE_PRACTICE_1_RESULT', 'FREE_PRACTICE_2_RESULT',
  'FREE_PRACTICE_3_RESULT', 'FREE_PRACTICE_4_RESULT', 'WARMING_UP_RESULT', 'PRE_QUALIFYING_RESULT',
  'QUALIFYING_1_RESULT', 'QUALIFYING_2_RESULT', 'DRIVER_OF_THE_DAY_RESULT', 'STARTING_GRID_POSITION',
  'SPRINT_STARTING_GRID_POSITION', 'SPRINT_QUALIFYING_RESULT');
-- Reference rows no kept row names.
DELETE FROM driver_family_relationship;
DELETE FROM driver WHERE id NOT IN (SELECT driver_id FROM race_data UNION SELECT driver_id FROM race_driver_standing
  UNION SELECT driver_id FROM season_entrant_driver UNION SELECT driver_id FROM season_driver);
DELETE FROM chassis WHERE id NOT IN (SELECT chassis_id FROM season_entrant_chassis);
DELETE FROM engine WHERE id NOT IN (SELECT engine_id FROM season_entrant_engine);
DELETE FROM entrant WHERE id NOT IN (SELECT entrant_id FROM season_entrant);
VACUUM;
SQL
    ls -l "$out"
}

# Two seasons with sprints, the 2021 title decided at the last round.
cut f1db-2020-2021.db 2020 2021 22
# The 1988 and 1989 seasons: shared places in the leaderboards, a disqualification.
cut f1db-1988-1989.db 1988 1989 16
# The current season as a release made after round 11 keeps it: 23 rounds, 11 run.
cut f1db-2026.db 2026 2026 23
