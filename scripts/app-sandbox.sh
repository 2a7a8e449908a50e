#!/usr/bin/env bash
# Starts the application in a sandbox of its own, runs a command that drives it (a test, a soak
# driver) and, when the command ends, ends everything it started: also when the command fails or
# the script is interrupted.
#
#   scripts/app-sandbox.sh [--build DIR] [--keep] [--prepare SHELL] [--after SHELL] COMMAND [ARGUMENT...]
#
#   --build DIR      the build tree whose bin/vellora and bin/fake_service run (default build/test,
#                    the sanitizer build; a relative path is taken from the repository's root)
#   --keep           leave the sandbox folder in place afterwards (its path is printed)
#   --prepare SHELL  a shell command line run (bash -c) before the application starts, e.g. to put
#                    data into its folders; the sandbox fails when it fails
#   --after SHELL    a shell command line run once COMMAND has succeeded and the application has
#                    ended (ended here when it still runs), e.g. to check what it left; its status
#                    becomes the script's
#
# The sandbox: a new folder with the application's HOME and XDG folders (so its settings, database,
# templates and single-instance socket are its own, and no session bus is reached: the sign-in
# token stays in memory); an X server of its own (Xvfb, 1600 x 1000) unless DISPLAY is set; the
# demo service (fake_service --demo) on a loopback port; a private CUPS scheduler whose default
# queue "capture" keeps every job instead of printing it. The application starts without
# arguments; COMMAND starts once its main window is shown.
#
# COMMAND and the command lines of --prepare and --after run with the application's environment
# (HOME, XDG_*, DISPLAY, CUPS_SERVER, VELLORA_SERVICE_ADDRESS; but their own QT_QPA_PLATFORM, the
# application's is "xcb") and further:
#   VELLORA_SANDBOX   the sandbox folder
#   VELLORA_PID       the application's process id (not for --prepare)
#   VELLORA_WINDOW    the X window id of its main window (decimal; not for --prepare or --after)
#   VELLORA_DATA      the application's data folder (settings, "db/UserDB.db", "db/template")
#   VELLORA_CAPTURED  the folder in which the capture queue keeps each job: job-<id>.doc (the PDF)
#                     appears once whole, beside job-<id>.txt (copies, title, options)
#   VELLORA_LOG       the application's standard output and error
#
# Exit status: COMMAND's; when COMMAND succeeded but the application has ended by itself with a
# failure (a crash, a sanitizer report), 1. When the script fails, the end of the application's
# output is written to standard error.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=build/test
keep=false
prepare= after=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --keep) keep=true; shift ;;
    --prepare) prepare=$2; shift 2 ;;
    --after) after=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,37p' "$0" >&2; exit 2; }
case $build in /*) ;; *) build=$root/$build ;; esac
program=$build/bin/vellora
service=$build/bin/fake_service
for file in "$program" "$service"; do
  [ -x "$file" ] || { echo "not built: $file" >&2; exit 1; }
done
cupsd_script=$root/tests/printing/cups/private-cupsd.sh

# Short: the scheduler's and the single instance's sockets are in it.
sandbox=$(mktemp -d "${TMPDIR:-/tmp}/vellora-sandbox.XXXXXX")
xvfb_pid= service_pid= program_pid= status=1

# Ends a process started here: asked first, then forced when it does not end in 10 seconds.
end_process() {
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

clean_up() {
  trap - EXIT INT TERM
  end_process "$program_pid"
  end_process "$service_pid"
  "$cupsd_script" stop "$sandbox/cups" || true
  end_process "$xvfb_pid"
  if [ "$status" -ne 0 ] && [ -s "$sandbox/vellora.log" ]; then
    echo "--- the application's output (last 60 lines) ---" >&2
    tail -n 60 "$sandbox/vellora.log" >&2
  fi
  if $keep; then
    echo "sandbox kept in $sandbox" >&2
  else
    rm -rf "$sandbox"
  fi
  exit "$status"
}
trap clean_up EXIT
trap 'status=130; exit' INT
trap 'status=143; exit' TERM

fail() { echo "app-sandbox: $*" >&2; exit 1; }

# Waits until `condition` (a command) succeeds, checking every 0.1 s for at most `seconds`, and
# gives up at once when the process `pid` has ended.
wait_for() { # seconds pid what condition...
  local seconds=$1 pid=$2 what=$3
  shift 3
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "$what: the process ended"
    [ "$SECONDS" -lt "$deadline" ] || fail "$what: not after $seconds seconds"
    sleep 0.1
  done
}

home=$sandbox/home
mkdir -p "$home" "$sandbox"/{config,data,cache,state,tmp} "$sandbox/runtime"
chmod 700 "$sandbox/runtime"
export HOME=$home XDG_CONFIG_HOME=$sandbox/config XDG_DATA_HOME=$sandbox/data XDG_CACHE_HOME=$sandbox/cache
export XDG_STATE_HOME=$sandbox/state XDG_RUNTIME_DIR=$sandbox/runtime TMPDIR=$sandbox/tmp
# No session bus: the credential store answers with an error and the token stays in memory.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$sandbox/no-bus
unset SESSION_MANAGER LANGUAGE
# A locale the application has no texts for: it shows its English texts.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb writes the number of the display it took once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset \
    3> "$sandbox/display" > "$sandbox/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display_named() { grep -q '^[0-9][0-9]*$' "$sandbox/display"; }
  wait_for 60 "$xvfb_pid" "Xvfb" display_named
  DISPLAY=:$(cat "$sandbox/display")
  export DISPLAY
fi
unset WAYLAND_DISPLAY

"$service" --port 0 --demo > "$sandbox/service.log" 2>&1 &
service_pid=$!
service_address() { grep -q '^fake service on ' "$sandbox/service.log"; }
wait_for 60 "$service_pid" "the demo service" service_address
VELLORA_SERVICE_ADDRESS=$(sed -n 's/^fake service on //p' "$sandbox/service.log")
export VELLORA_SERVICE_ADDRESS

"$cupsd_script" start "$sandbox/cups" jobs > "$sandbox/cupsd-start.log" 2>&1 \
  || fail "the private CUPS scheduler: $(cat "$sandbox/cupsd-start.log")"
export CUPS_SERVER=$sandbox/cups/cups.sock
lpadmin -d capture || fail "the capture queue cannot be made the default"
export VELLORA_CAPTURED=$sandbox/cups/captured/capture

export VELLORA_SANDBOX=$sandbox VELLORA_LOG=$sandbox/vellora.log
export VELLORA_DATA=$XDG_DATA_HOME/com.vellora.labeldesigner
if [ -n "$prepare" ]; then
  bash -c "$prepare" || fail "--prepare failed: $prepare"
fi
# The X keyboard library copies names with strndup from buffers that end right after them, which
# is allowed; the sanitizer's strict string checks (the test preset's) read on to a terminator. Only
# the application, which loads that library, goes without strndup's checks.
program_asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:intercept_strndup=0}
ASAN_OPTIONS=$program_asan QT_QPA_PLATFORM=xcb "$program" > "$VELLORA_LOG" 2>&1 &
program_pid=$!
export VELLORA_PID=$program_pid

window_shown() {
  VELLORA_WINDOW=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
  [ -n "$VELLORA_WINDOW" ]
}
# A sanitizer build starts slowly on a busy machine.
wait_for 120 "$program_pid" "the application's window" window_shown
export VELLORA_WINDOW

"$@" && status=0 || status=$?
if [ "$status" -eq 0 ] && ! kill -0 "$program_pid" 2>/dev/null; then
  wait "$program_pid" && ended=0 || ended=$?
  if [ "$ended" -ne 0 ]; then
    echo "app-sandbox: the application ended with status $ended" >&2
    status=1
  fi
fi
if [ "$status" -eq 0 ] && [ -n "$after" ]; then
  end_process "$program_pid"
  bash -c "$after" && status=0 || status=$?
fi
