#!/bin/bash
# Prints a fixed set of pages with velmora-cli (every page kind, print and copy forms,
# --colour and several --options strings; each without and with an update file) into
# OUTDIR, one file each for output, errors, exit code and the files written, so that two
# builds can be compared byte for byte: diff -rq OUTDIR1 OUTDIR2.
# usage: scripts/dump-pages.sh CLI OUTDIR [UPDATE_FILE]
CLI=$(realpath "$1"); OUT=$2
UPD=$(realpath "${3:-$(dirname "$0")/../examples/update-2018-2026.txt}")
rm -rf "$OUT"; mkdir -p "$OUT"
n=0
run() { # name args...
  local name=$1; shift
  for mode in plain upd; do
    d=$(mktemp -d)
    [ $mode = upd ] && cp "$UPD" "$d/update.txt"
    (cd "$d" && "$CLI" --dir "$d" "$@" >"$OUT/$mode.$name.out" 2>"$OUT/$mode.$name.err"; echo $? >"$OUT/$mode.$name.rc")
    ls -la "$d" | awk '{print $5, $9}' | tail -n +4 > "$OUT/$mode.$name.files"
    rm -rf "$d"
  done
}
OPTS=("" "--options 0000000000000000000000000000000000000" "--options 1010101010101010101010101010101010101" "--options 0101010101010101010101010101010101010" "--options 11111111111111111111111111111111111110" "--options 1111111111111111011111111111111111111" "--options 0" "--colour" "--colour --options 0110011001100110011001100110011001100")
i=0
for o in "${OPTS[@]}"; do
  i=$((i+1))
  for p in opening all-races win-tables championships specials calendar season-first season-last; do
    run "o$i.$p" $o $p
    run "o$i.print.$p" $o print $p
    run "o$i.copy.$p" $o copy $p
  done
  for sel in driver-wins:"Senna Ayrton" driver-wins:"Verstappen Max" driver-podiums:"Schumacher Michael" driver-podiums:"Hamilton Lewis" career:"Schumacher Michael" career:"Räikkönen Kimi" career:"Fangio Juan Manuel" career:"Piastri Oscar" career:"Raikkonen Kimi" driver-wins:"Perez Sergio" circuit:"Monte Carlo" team-wins:"Red Bull Racing" \
    team-wins:Ferrari team-wins:"Red Bull" team-podiums:McLaren team-1-2:Williams team-1-2:Mercedes team-1-2-3:Ferrari engine-wins:Honda engine-wins:Mercedes engine-podiums:Renault engine-1-2:Mercedes engine-1-2-3:Ferrari \
    circuit:Monza circuit:"Las Vegas" circuit:Monaco venue:Italy venue:Qatar venue:"Great Britain" season:1950 season:1976 season:2017 season:2021 season:2024 career: driver-wins: season:1900 \
    circuit-winners:"Monte Carlo" circuit-winners:Indianapolis venue-winners:"Great Britain" season-winners:1988 season-winners:2024; do
    p=${sel%%:*}; s=${sel#*:}
    tag=$(echo "$p.$s" | tr ' /' '__')
    if [ -z "$s" ]; then run "o$i.$tag" $o $p; else
    run "o$i.$tag" $o $p "$s"
    [ $i -le 3 ] && run "o$i.print.$tag" $o print $p "$s" && run "o$i.copy.$tag" $o copy $p "$s"
    fi
  done
done
for l in drivers teams engines circuits venues seasons; do run "list.$l" list $l; done
run help --help
run bad nosuchpage
