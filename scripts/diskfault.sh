#!/usr/bin/env bash
# diskfault.sh: the save against a failing disk. A read-only data folder, a filesystem that
# fills up during play, a store replaced by garbage or cut short, and a second game on a folder
# in use; for each, the messages the player and the log get, and that nothing stored is lost.
# The read-only and full cases mount small tmpfs folders and need root; without it they are
# skipped (and say so). Needs a build (scripts/build.sh). Exits 1 on any failed check.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
GAME="$ROOT/build/app/streamer"; TOOL="$ROOT/build/tools/streamer-tool"
[ -x "$GAME" ] && [ -x "$TOOL" ] || { echo "diskfault: build first (scripts/build.sh)"; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d)"; MOUNTS=(); PIDS=()
cleanup() {
  for p in "${PIDS[@]:-}"; do [ -n "$p" ] && kill -9 "$p" 2>/dev/null || true; done
  for m in "${MOUNTS[@]:-}"; do [ -n "$m" ] && umount "$m" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
passed=0; failed=0; skipped=0
check() {  # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "diskfault: FAILED: $what"; fi
}
has() { grep -q -- "$2" "$1"; }
level_of() { "$TOOL" save dump --data-dir "$1" | grep -oE '"LEVEL": [0-9]+' | grep -oE '[0-9]+$'; }
can_mount() { [ "$(id -u)" -eq 0 ] && mkdir -p "$WORK/probe" && mount -t tmpfs -o size=64k tmpfs "$WORK/probe" 2>/dev/null \
              && umount "$WORK/probe"; }
tmpfs() {  # dir size
  mkdir -p "$1"; mount -t tmpfs -o "size=$2" tmpfs "$1"; MOUNTS+=("$1")
}

# ---- a played save to work from
mkdir -p "$WORK/played"
"$GAME" --simulate 900 --bot grinder --seed 3 --data-dir "$WORK/played" >/dev/null 2>&1
played_taps=$("$TOOL" save dump --data-dir "$WORK/played" | grep -oE '"TOUCHCOUNT": [0-9]+' | grep -oE '[0-9]+$')
check "the grinder played ($played_taps taps)" [ "$played_taps" -gt 0 ]

if can_mount; then
  # ---- a read-only folder: told, played from the stored save, the file left as it was
  tmpfs "$WORK/ro" 4m
  cp "$WORK/played/preferences.sqlite3" "$WORK/ro/"
  mount -o remount,ro "$WORK/ro"
  cp "$WORK/ro/preferences.sqlite3" "$WORK/ro-before"
  "$GAME" --simulate 120 --bot casual --data-dir "$WORK/ro" >"$WORK/ro.out" 2>"$WORK/ro.log" || true
  check "read-only: the log says the store cannot be written" has "$WORK/ro.log" "for writing"
  check "read-only: the player is told" has "$WORK/ro.log" "telling the player"
  ro_taps=$(grep -oE 'taps: +[0-9]+' "$WORK/ro.out" | head -1 | grep -oE '[0-9]+$' || echo 0)
  check "read-only: play went on from the stored save ($ro_taps taps >= $played_taps)" [ "$ro_taps" -gt "$played_taps" ]
  check "read-only: the stored save is untouched" cmp -s "$WORK/ro/preferences.sqlite3" "$WORK/ro-before"
  check "read-only: save dump reads it" sh -c "'$TOOL' save dump --data-dir '$WORK/ro' >/dev/null"
  check "read-only: save export backs it up" "$TOOL" save export "$WORK/ro-export.rec" --data-dir "$WORK/ro"
  "$TOOL" save set JEWEL --int 1 --data-dir "$WORK/ro" >/dev/null 2>"$WORK/ro-set.err" && r=0 || r=$?
  check "read-only: save set fails and says why" sh -c "[ $r -ne 0 ] && grep -q 'cannot write' '$WORK/ro-set.err'"

  # ---- a filesystem that fills up during play: a few log lines, told, nothing lost
  tmpfs "$WORK/full" 640k
  cp "$WORK/played/preferences.sqlite3" "$WORK/full/"
  before_touch=$("$TOOL" save dump --data-dir "$WORK/full" | grep -oE '"TOUCHCOUNT": [0-9]+' | grep -oE '[0-9]+$')
  dd if=/dev/zero of="$WORK/full/filler" bs=4k 2>/dev/null || true  # fill it to the last block
  "$GAME" --simulate 3600 --bot grinder --seed 4 --data-dir "$WORK/full" >/dev/null 2>"$WORK/full.log" || true
  fails=$(grep -c 'failed' "$WORK/full.log" || true)
  check "full disk: writes failed and were logged" [ "$fails" -ge 1 ]
  check "full disk: the log stays short ($fails lines about failures)" [ "$fails" -le 12 ]
  check "full disk: the player is told" has "$WORK/full.log" "telling the player"
  grep "preferences:" "$WORK/full.log" | sed "s/^/  log: /" | cut -c1-200
  rm -f "$WORK/full/filler"
  check "full disk: the store opens and decodes afterwards" sh -c "'$TOOL' save dump --data-dir '$WORK/full' >'$WORK/full.json' && ! grep -q '\"error\"' '$WORK/full.json'"
  check "full disk: no damaged copy" sh -c "! ls '$WORK/full' | grep -q damaged"
  after_touch=$(grep -oE '"TOUCHCOUNT": [0-9]+' "$WORK/full.json" | grep -oE '[0-9]+$')
  check "full disk: no counter went back ($before_touch -> $after_touch)" [ "$after_touch" -ge "$before_touch" ]
else
  skipped=$((skipped + 2)); echo "diskfault: skipped the read-only and full-disk cases (they need root to mount a small tmpfs)"
fi

# ---- a store replaced by garbage, or cut short: kept aside, the newest good backup named
for kind in garbage truncated; do
  d="$WORK/$kind"; cp -r "$WORK/played" "$d"; rm -f "$d"/preferences.sqlite3-wal "$d"/preferences.sqlite3-shm
  "$GAME" --headless --frames 30 --data-dir "$d" >/dev/null 2>&1   # a start: one more backup
  backup_level=$(level_of "$d")
  if [ "$kind" = garbage ]; then head -c 20000 /dev/urandom >"$d/preferences.sqlite3"
  else truncate -s $(( $(stat -c %s "$d/preferences.sqlite3") / 2 )) "$d/preferences.sqlite3"; fi
  cp "$d/preferences.sqlite3" "$WORK/$kind-bytes"
  "$GAME" --headless --frames 30 --data-dir "$d" >/dev/null 2>"$d.log" || true
  aside=$(ls "$d" | grep 'damaged' | head -1 || true)
  check "$kind: the damaged store is kept aside" [ -n "$aside" ]
  check "$kind: kept byte for byte" cmp -s "$d/$aside" "$WORK/$kind-bytes"
  check "$kind: the log names the newest good backup" has "$d.log" "newest good backup"
  "$TOOL" save backups --data-dir "$d" >"$d.list"
  check "$kind: save backups lists them" has "$d.list" "level $backup_level"
  n=$(grep -n "level $backup_level" "$d.list" | head -1 | cut -d: -f2 | grep -oE '^[0-9]+')
  check "$kind: restore-backup puts it back" "$TOOL" save restore-backup "$n" --data-dir "$d"
  check "$kind: the restored level is the backup's ($backup_level)" [ "$(level_of "$d")" = "$backup_level" ]
done

# ---- a second game, and the tools, on a folder in use
d="$WORK/busy"; cp -r "$WORK/played" "$d"
"$GAME" --simulate 86400 --bot idle --data-dir "$d" >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$d/preferences.sqlite3-wal" ] && break; sleep 0.1; done
"$GAME" --headless --frames 30 --data-dir "$d" >/dev/null 2>"$WORK/second.err" && r=0 || r=$?
check "a second game exits with 4 ($r)" [ "$r" -eq 4 ]
check "a second game says the game is already running" has "$WORK/second.err" "already running"
"$TOOL" save set JEWEL --int 5 --data-dir "$d" >/dev/null 2>"$WORK/busy-set.err" && r=0 || r=$?
check "the tool refuses to write while the game runs" sh -c "[ $r -ne 0 ] && grep -q 'the game is running' '$WORK/busy-set.err'"
kill -9 "${PIDS[-1]}" 2>/dev/null || true; wait "${PIDS[-1]}" 2>/dev/null || true

echo "diskfault: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
