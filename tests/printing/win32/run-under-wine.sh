#!/bin/sh
# Runs a Windows program under Wine in a prefix of its own, without a window, a question or Wine's
# own messages: run-under-wine.sh <wine> <prefix> <program> [arguments]. The prefix is made, quietly,
# on first use; the program's output and exit status are its own.
set -eu
wine=$1
export WINEPREFIX=$2
shift 2
export WINEDEBUG=-all
# No Mono and no Gecko, which a fresh prefix would offer to download; no menu entries, desktop,
# device drivers or plug and play, which the programs run here do not use and which cost seconds of
# CPU at each start.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,explorer.exe,winedevice.exe,plugplay.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
fi
exec "$wine" "$@"
