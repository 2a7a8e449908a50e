#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests, run as the current user in a folder of its own
# and reached only through its local socket (<folder>/cups.sock): the system's printing setup is
# neither read nor changed.
#   private-cupsd.sh start <folder> <queue set>   start it with its queues (nothing when running)
#   private-cupsd.sh stop <folder>                stop it
#   private-cupsd.sh restart <folder>             stop it and start it again as it was: its
#                                                 queues, their jobs and its subscriptions kept
# Queue sets:
#   list   raw queues A, B and C, and D described by colour600.ppd; C the default
#   jobs   raw queues "capture" and "failing", and the label queues "label203" and "label300"
#          described by label203.ppd and label300.ppd; no default
# Every queue hands its jobs to the capture backend, which keeps them in <folder>/captured/<queue>.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
action=$1
folder=$(realpath -m "$2")

running() {
  [ -f "$folder/cupsd.pid" ] && kill -0 "$(cat "$folder/cupsd.pid")" 2>/dev/null
}

stop() {
  if running; then
    kill "$(cat "$folder/cupsd.pid")"
    for _ in $(seq 50); do running || break; sleep 0.1; done
  fi
  rm -f "$folder/cupsd.pid"
}

queue() { # name, ppd (may be empty)
  local name=$1 ppd=$2
  cat >> "$folder/etc/printers.conf" <<CONF
<Printer $name>
Info $name
DeviceURI capture:$folder/captured/$name
State Idle
StateTime 0
Type 4
Accepting Yes
Shared No
</Printer>
CONF
  [ -n "$ppd" ] && cp "$ppd" "$folder/etc/ppd/$name.ppd"
  return 0
}

start() {
  local set=$1
  running && return 0
  rm -rf "$folder"
  mkdir -p "$folder"/{etc/ppd,bin/backend,spool/tmp,cache,run,log,captured}
  local system_bin=/usr/lib/cups
  for part in filter daemon cgi-bin notifier monitor driver; do
    ln -s "$system_bin/$part" "$folder/bin/$part"
  done
  cp "$here/capture-backend" "$folder/bin/backend/capture"
  # Run as root, the scheduler refuses to run its helpers as root: they run as lp, except a
  # backend that others may not read, which keeps the captured jobs the current user's.
  if [ "$(id -u)" -eq 0 ]; then
    chmod 700 "$folder/bin/backend/capture"
    local user=lp group=lp
  else
    chmod 755 "$folder/bin/backend/capture"
    local user group
    user=$(id -un)
    group=$(id -gn)
  fi
  cat > "$folder/etc/cups-files.conf" <<CONF
ServerRoot $folder/etc
ServerBin $folder/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/run
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
Printcap $folder/run/printcap
FileDevice No
User $user
Group $group
CONF
  cat > "$folder/etc/cupsd.conf" <<CONF
Listen $folder/cups.sock
Browsing Off
WebInterface No
LogLevel warn
DefaultAuthType None
MaxJobs 0
PreserveJobFiles No
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  : > "$folder/etc/printers.conf"
  case $set in
    list)
      for name in A B C; do queue "$name" ""; done
      queue D "$here/colour600.ppd"
      sed -i 's/^<Printer C>$/<DefaultPrinter C>/; s/^<\/Printer>$/&/' "$folder/etc/printers.conf"
      # A <DefaultPrinter> section closes with </Printer> like the others.
      ;;
    jobs)
      queue capture ""
      queue failing ""
      queue label203 "$here/label203.ppd"
      queue label300 "$here/label300.ppd"
      ;;
    *) echo "unknown queue set: $set" >&2; exit 2 ;;
  esac
  # A copy of the scheduler: a security profile written for the system's scheduler attaches to its
  # path and would keep this one from reading its configuration in the build tree.
  cp /usr/sbin/cupsd "$folder/bin/cupsd"
  launch
}

launch() {
  setsid "$folder/bin/cupsd" -f -c "$folder/etc/cupsd.conf" -s "$folder/etc/cups-files.conf" \
    > "$folder/log/cupsd.out" 2>&1 < /dev/null &
  echo $! > "$folder/cupsd.pid"
  for _ in $(seq 100); do
    [ -S "$folder/cups.sock" ] && CUPS_SERVER="$folder/cups.sock" lpstat -r >/dev/null 2>&1 && return 0
    running || break
    sleep 0.05
  done
  echo "the private scheduler did not start:" >&2
  cat "$folder/log/cupsd.out" "$folder/log/error_log" >&2 2>/dev/null || true
  exit 1
}

case $action in
  start) start "$3" ;;
  stop) stop ;;
  restart) stop; launch ;;
  *) echo "usage: $0 start <folder> <list|jobs> | stop <folder> | restart <folder>" >&2; exit 2 ;;
esac
