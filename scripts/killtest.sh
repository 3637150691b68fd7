#!/usr/bin/env bash
# killtest.sh [N]: kills the game N times (default 50) at random moments and checks the save
# after every kill: the store opens, every key decodes, no damaged copy appears, no counter went
# backwards. Two thirds of the kills hit grinder simulations on three data folders; the rest hit
# `streamer-tool save import`, after which the store must hold the old save or the new one whole,
# never a mix. Needs a build (scripts/build.sh). Prints the figures; exits 1 on any fault.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
N="${1:-50}"
GAME="$ROOT/build/app/streamer"; TOOL="$ROOT/build/tools/streamer-tool"
[ -x "$GAME" ] && [ -x "$TOOL" ] || { echo "killtest: build first (scripts/build.sh)"; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d)"; trap 'rm -rf "$WORK"' EXIT
RANDOM=${KILLTEST_SEED:-$$}

faults=0; sim_kills=0; import_kills=0; imports_whole=0; mixed=0; old_kept=0; new_landed=0
fault() { echo "killtest: FAULT: $*"; faults=$((faults + 1)); }

# The store must open and decode completely: `save dump` reads it and marks undecodable values.
check_store() {  # dir label -> writes the dump to $WORK/last.json
  local dir=$1 label=$2
  if ! "$TOOL" save dump --data-dir "$dir" >"$WORK/last.json" 2>"$WORK/last.err"; then
    fault "$label: the store does not open: $(head -c 300 "$WORK/last.err")"; return 1
  fi
  if grep -q '"error"' "$WORK/last.json"; then fault "$label: a key does not decode"; return 1; fi
  if ls "$dir" | grep -q 'damaged'; then fault "$label: a damaged copy appeared"; return 1; fi
  return 0
}
counter() { grep -oE "\"$1\": -?[0-9]+" "$WORK/last.json" | head -1 | grep -oE -- '-?[0-9]+$' || echo 0; }
keys_only() { grep -v '"store":' "$1"; }

# ---- grinder simulations killed at random moments
# Counters that only grow; the level too, but only between two renewals (a renewal starts it over).
# Career points are not among them: the player spends them on costumes.
COUNTERS=(TOUCHCOUNT FEVER_COUNT USE_ITEM_COUNT RENEWALCOUNT LEVEL)
declare -A last
for f in 0 1 2; do mkdir -p "$WORK/sim$f"; for c in "${COUNTERS[@]}"; do last[$f.$c]=0; done; done
sims=$(( N - N / 3 ))
for ((i = 0; i < sims; i++)); do
  f=$((i % 3)); dir="$WORK/sim$f"
  "$GAME" --simulate 86400 --bot grinder --seed $((i + 1)) --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  # 0.05 to 1.5 s: the start-up, the first taps and long play all get hit.
  sleep "$(printf '0.%03d' $((50 + RANDOM % 950)))"
  [ $((RANDOM % 3)) -eq 0 ] && sleep 0.5
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sim_kills=$((sim_kills + 1))
  check_store "$dir" "simulation kill $i" || continue
  renewed=0
  [ "$(counter RENEWALCOUNT)" -gt "${last[$f.RENEWALCOUNT]}" ] && renewed=1
  for c in "${COUNTERS[@]}"; do
    v=$(counter "$c")
    if [ "$c" = LEVEL ] && [ "$renewed" = 1 ]; then last[$f.$c]=$v; continue; fi
    if [ "$v" -lt "${last[$f.$c]}" ]; then fault "simulation kill $i: $c went back from ${last[$f.$c]} to $v"; fi
    last[$f.$c]=$v
  done
done

# ---- kills during an import: two real saves, A over B and back
mkdir -p "$WORK/a" "$WORK/b" "$WORK/target"
"$GAME" --simulate 600 --bot grinder --seed 7 --data-dir "$WORK/a" >/dev/null 2>&1
"$GAME" --simulate 900 --bot casual --seed 8 --data-dir "$WORK/b" >/dev/null 2>&1
"$TOOL" save export "$WORK/a.rec" --data-dir "$WORK/a"
"$TOOL" save export "$WORK/b.rec" --data-dir "$WORK/b"
for r in a b; do
  mkdir -p "$WORK/ref-$r"; "$TOOL" save import "$WORK/$r.rec" --data-dir "$WORK/ref-$r"
  "$TOOL" save dump --data-dir "$WORK/ref-$r" >"$WORK/ref-$r.json"; keys_only "$WORK/ref-$r.json" >"$WORK/ref-$r.keys"
done
cmp -s "$WORK/ref-a.keys" "$WORK/ref-b.keys" && { echo "killtest: the two saves are the same"; exit 2; }
"$TOOL" save import "$WORK/a.rec" --data-dir "$WORK/target"
current=a
imports=$(( N / 3 ))
for ((i = 0; i < imports; i++)); do
  next=$([ "$current" = a ] && echo b || echo a)
  "$TOOL" save import "$WORK/$next.rec" --data-dir "$WORK/target" >/dev/null 2>&1 &
  pid=$!
  # An import takes a few milliseconds: kill within that, or just after.
  sleep "$(printf '0.%03d' $((RANDOM % 6)))"
  kill -9 "$pid" 2>/dev/null || true
  if wait "$pid" 2>/dev/null; then imports_whole=$((imports_whole + 1)); fi
  import_kills=$((import_kills + 1))
  check_store "$WORK/target" "import kill $i" || continue
  keys_only "$WORK/last.json" >"$WORK/now.keys"
  if cmp -s "$WORK/now.keys" "$WORK/ref-$next.keys"; then
    new_landed=$((new_landed + 1)); current=$next
  elif cmp -s "$WORK/now.keys" "$WORK/ref-$current.keys"; then
    old_kept=$((old_kept + 1))
  else
    mixed=$((mixed + 1)); fault "import kill $i: the store holds a mix of two saves"
  fi
done

echo "killtest: $sim_kills simulation kills on 3 folders, $import_kills import kills" \
     "($new_landed new save whole, $old_kept old save whole, $mixed mixed; $imports_whole imports had finished)"
echo "killtest: $faults faults"
[ "$faults" -eq 0 ]
