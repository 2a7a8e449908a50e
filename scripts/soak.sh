#!/usr/bin/env bash
# Soak of the real program: random clicks, drags, keys, shortcuts and wheel turns sent to its window
# (and to every screen, menu and dialog it opens), and a clipboard that other programs empty or fill
# with Markdown, for a given time, under the sanitizers.
#
#   scripts/soak.sh [--build DIR] [seconds] [seed]      (60 s and a seed from the clock by default)
#
#   --build DIR  a built tree to run (ctest passes its own); without it the "soak" build preset of
#                build/test is built first
#
# The seed is printed first; the same seed sends the same actions again (the program's timing may
# still differ). The program runs in the sandbox of scripts/app-sandbox.sh, whose data folder is
# first seeded with a few saved templates (tests/soak/SoakTemplates.cpp); a recorder stands in for
# the browser and the file manager. tests/soak/drive.sh sends the actions and answers or cancels
# each file dialog. When the program exits normally (its window closed and confirmed), the round
# ends and a new sandbox starts the next one, until the time is up.
# It fails (exit 1, with the seed, the last actions and the program's output) when the program
# crashes or ends by a signal or with an error code, a sanitizer reports, its window does not come,
# or a saved template is lost: a row of the local or print record list whose file is missing or
# unreadable, or a template file that the program cannot read. The templates are checked once the
# program has ended, so a deletion the user asked for (of both row and file) is no loss.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=
if [ "${1:-}" = --build ]; then
  build=$(realpath "$2")
  shift 2
fi
seconds=${1:-60}
seed=${2:-$(( $(date +%s%N) / 1000 % 1000000000 ))}
[[ $seconds =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]] || { echo "usage: $0 [--build DIR] [seconds] [seed]" >&2; exit 2; }
echo "soak: seed $seed, $seconds s (again: scripts/soak.sh $seconds $seed)"

if [ -z "$build" ]; then
  scripts/build.sh test soak
  build=$root/build/test
fi
for tool in Xvfb xdotool xprop; do
  command -v "$tool" > /dev/null || { echo "soak: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

# The sanitizer options of the test runs (ctest sets them already).
preset() { sed -n "s/^ *\"$1\": \"\\(.*\\)\",\\{0,1\\}\$/\\1/p" CMakePresets.json | sed "s|\${sourceDir}|$root|g"; }
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!name:-}" ] || export "$name=$(preset "$name")"
done
# Its own X server always: random keys on a desktop would reach other windows.
unset DISPLAY

work=$(mktemp -d "${TMPDIR:-/tmp}/vellora-soak.XXXXXX")
actions=$work/actions.log
: > "$actions"
mkdir -p "$work/bin" "$work/files"
# Whatever the program opens in a browser or a file manager is only written down.
cat > "$work/bin/recorder" <<EOF
#!/bin/sh
echo "\$(basename "\$0") \$*" >> "$work/opened.log"
EOF
chmod 755 "$work/bin/recorder"
for name in xdg-open x-www-browser www-browser sensible-browser gio gnome-open kde-open kde-open5 kfmclient \
            firefox firefox-esr chromium chromium-browser google-chrome; do
  ln -s recorder "$work/bin/$name"
done
export PATH=$work/bin:$PATH BROWSER=$work/bin/recorder
# The files the file dialogs are answered with.
cp tests/support/demo/covers/price-apple.png "$work/files/picture.png"
cp tests/app/data/three-frames.gif "$work/files/frames.gif"
printf "not a picture %.0s" $(seq 200) > "$work/files/broken.png"

# Run by the sandbox before the program starts: templates saved in the program's folders and one
# outside, and the files for the dialogs in the sandbox's home.
prepare="set -e
mkdir -p \"\$HOME/Pictures\" \"\$HOME/exports\"
cp '$work/files/'* \"\$HOME/Pictures/\"
'$build/bin/soak_templates' seed '$root/tests/support/demo/labels' \"\$HOME/Documents\""
# Run by the sandbox once the program has ended.
after="cp \"\$VELLORA_LOG\" '$work/program.log'
'$build/bin/soak_templates' check"

round=0 steps=0
fail() {
  echo
  echo "SOAK FAILED: $1"
  echo "seed $seed; again: scripts/soak.sh $seconds $seed"
  echo "round $round; work folder kept: $work"
  echo "--- last actions ($actions) ---"
  tail -n 40 "$actions"
  echo "--- the sandbox's report ---"
  cat "$work/sandbox.log"
  if [ -s "$work/program.log" ]; then
    local line
    line=$(grep -n -m1 -E '^==[0-9]+==ERROR: |runtime error: |^SUMMARY: ' "$work/program.log" | cut -d: -f1 || true)
    if [ -n "$line" ]; then
      echo "--- the sanitizer's report ($work/program.log) ---"
      sed -n "$line,$((line + 100))p" "$work/program.log"
    fi
  fi
  exit 1
}

deadline=$(( $(date +%s) + seconds ))
while [ "$(date +%s)" -lt "$deadline" ]; do
  round=$((round + 1))
  # Each round draws from a seed of its own, derived from the soak's.
  round_seed=$(( (seed + (round - 1) * 1000003) % 2147483648 ))
  echo "round $round, seed $round_seed" >> "$actions"
  rm -f "$work/program.log"
  scripts/app-sandbox.sh --build "$build" --prepare "$prepare" --after "$after" \
    tests/soak/drive.sh "$deadline" "$round_seed" "$actions" "$round" "$build/bin/soak_clipboard" \
    > "$work/sandbox.log" 2>&1 \
    || fail "round $round"
  steps=$(( steps + $(grep -c "^$round:" "$actions" || true) ))
done
echo "soak passed: seed $seed, $seconds s, $round rounds, $steps actions" \
  "($(grep -c ' key ctrl+v$' "$actions" || true) Ctrl+V, $(grep -c ' clipboard' "$actions" || true) clipboard changes)," \
  "$(cat "$work/opened.log" 2>/dev/null | wc -l) addresses the browser would have opened"
rm -rf "$work"
