#!/usr/bin/env bash
# Builds an optimised tree and starts the application with, beside it, the demo service: the fake
# service on a loopback port answering with demo data (the service's lists, a small public library,
# a banner), since no outside service is reached from here. The application uses the demo service
# for this run only; started alone (build/release/bin/vellora) it uses its own service address.
# Arguments go to the application (a ".vqz" template file to open). Only these two programs are
# built (the "demo" build preset).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
scripts/build.sh release demo

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: start this from a desktop session (or under xvfb-run)." >&2
  exit 1
fi

log=$(mktemp)
"$build/bin/fake_service" --port 0 --demo >"$log" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null || true; rm -f "$log"' EXIT
address=
for _ in $(seq 50); do
  address=$(sed -n 's/^fake service on //p' "$log")
  [ -n "$address" ] && break
  kill -0 "$service" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$address" ] || { echo "the demo service did not start" >&2; exit 1; }
echo "demo service on $address"

VELLORA_SERVICE_ADDRESS=$address "$build/bin/vellora" "$@"
