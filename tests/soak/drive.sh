#!/usr/bin/env bash
# One round of the soak (scripts/soak.sh), run by scripts/app-sandbox.sh once the program's window
# shows: random input into the program's windows until the deadline or until the program ends.
#   drive.sh <deadline, seconds since the epoch> <seed> <actions log> <round> <soak_clipboard program>
# Each action is written to the log before it is sent, as "<round>:<step> <action>". A file dialog
# gets no random input: it is answered with a file of the sandbox's home or cancelled. The clipboard
# is now and then left without owner or filled with text offered as Markdown first, by another
# program (tests/soak/SoakClipboard.cpp), so that pastes meet both. The program's end is not judged
# here: the sandbox does that (its exit status) and checks the templates after.
set -uo pipefail

deadline=$1 seed=$2 actions=$3 round=$4 clipboard_tool=$5
program=$VELLORA_PID

alive() { kill -0 "$program" 2>/dev/null; }

# The program's largest visible window is its main window.
window= width=0 height=0
geometry() { # window id: WIDTH, HEIGHT, X, Y of it, or 0 when it is gone
  WIDTH=0 HEIGHT=0 X=0 Y=0
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT|X|Y)=[0-9-]+$')"
}
for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
  geometry "$id"
  if [ $((WIDTH * HEIGHT)) -gt $((width * height)) ]; then window=$id width=$WIDTH height=$HEIGHT; fi
done
[ -n "$window" ] || { echo "drive: no window of the program" >&2; exit 1; }

RANDOM=$seed
# A second stream for the answers to file dialogs, so that they leave the first as it is.
side=$seed
step=0
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9)
keys=(Return Escape Tab shift+Tab Delete BackSpace space Up Down Left Right ctrl+Up ctrl+Down ctrl+Left
      ctrl+Right Home End Page_Up Page_Down shift+Up shift+Down shift+Left shift+Right)
# The program's shortcuts (the editor's and the home screen's).
shortcuts=(ctrl+a ctrl+c ctrl+x ctrl+v ctrl+z ctrl+y ctrl+n ctrl+o ctrl+s ctrl+p ctrl+b ctrl+i ctrl+u
           ctrl+t ctrl+minus ctrl+equal ctrl+plus ctrl+KP_Add ctrl+KP_Subtract ctrl+alt+0 ctrl+alt+KP_0
           ctrl+shift+z ctrl+w alt+F4)
declare -A kinds=() # window id -> what it is, looked up once
declare -A tries=() # file dialog window id -> answers sent to it

# The soak_clipboard process that owns the clipboard, while one does.
clipboard_owner=
release_clipboard() {
  if [ -n "$clipboard_owner" ]; then
    kill "$clipboard_owner" 2>/dev/null
    wait "$clipboard_owner" 2>/dev/null
    clipboard_owner=
  fi
}
trap release_clipboard EXIT

# Random numbers land in r: a command substitution would draw them in a subshell, whose draws the
# shell forgets.
pick() { r=$(( ((RANDOM << 15) | RANDOM) % $1 )); }
side_pick() { side=$(( (side * 1103515245 + 12345) % 2147483648 )); r=$(( (side >> 8) % $1 )); }
act() { echo "$round:$step $1" >> "$actions"; }

# The program's visible windows other than the main window: file dialogs into files ("<id>
# <title>"), the others (its printing preferences dialog, the list of a combo box) into others.
find_windows() {
  files=() others=()
  local id type title
  for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    if [ -z "${kinds[$id]:-}" ]; then
      type=$(xprop -id "$id" -notype _NET_WM_WINDOW_TYPE 2>/dev/null || true)
      title=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [[ $type == *_NET_WM_WINDOW_TYPE_DIALOG* && $title != "Printing preferences"* ]]; then
        kinds[$id]="file $title"
      else
        kinds[$id]=other
      fi
    fi
    case ${kinds[$id]} in
      file*) files+=("$id ${kinds[$id]#file }") ;;
      *) others+=("$id") ;;
    esac
  done
}

# A file dialog: a picture of the sandbox for the image picker ("Open"), a new file in the exports
# folder for a save dialog, or cancel; after a few answers that did not close it, cancel only.
answer_file_dialog() {
  local id=$1 title=$2 path
  tries[$id]=$(( ${tries[$id]:-0} + 1 ))
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  side_pick 4
  if [ "${tries[$id]}" -gt 3 ] || [ "$r" -eq 0 ]; then
    act "file dialog \"$title\": Escape"
    xdotool key --clearmodifiers Escape
    return
  fi
  if [ "$title" = "Open" ]; then
    local pictures=(picture.png frames.gif broken.png)
    side_pick 3
    path=$HOME/Pictures/${pictures[$r]}
  else
    local endings=(.png .jpg .pdf .vqz "")
    side_pick 5
    path=$HOME/exports/soak-$round-$step${endings[$r]}
  fi
  act "file dialog \"$title\": $path"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 2 "$path"
  xdotool key Return
}

# One random action at a point of the target window.
random_action() {
  local target=$1 w=$2 h=$3
  local kind x y
  pick 100; kind=$r
  pick "$w"; x=$r
  pick "$h"; y=$r
  # The title strip of the main window (tabs, new tab, menu, minimise, maximise, close) gets a share
  # of its own.
  pick 10
  if [ "$target" = "$window" ] && [ "$r" -eq 0 ]; then pick 40; y=$r; fi
  if [ "$kind" -lt 30 ]; then
    act "click $x,$y"
    xdotool mousemove --window "$target" "$x" "$y" click 1
  elif [ "$kind" -lt 34 ]; then
    act "double click $x,$y"
    xdotool mousemove --window "$target" "$x" "$y" click --repeat 2 --delay 60 1
  elif [ "$kind" -lt 39 ]; then
    act "right click $x,$y"
    xdotool mousemove --window "$target" "$x" "$y" click 3
  elif [ "$kind" -lt 48 ]; then
    local x2 y2 modifier=""
    pick "$w"; x2=$r
    pick "$h"; y2=$r
    pick 5
    [ "$r" -eq 0 ] && modifier=shift
    act "drag ${modifier:+$modifier }$x,$y -> $x2,$y2"
    [ -n "$modifier" ] && xdotool keydown "$modifier"
    xdotool mousemove --window "$target" "$x" "$y" mousedown 1 \
      mousemove --window "$target" $(( (x + x2) / 2 )) $(( (y + y2) / 2 )) \
      mousemove --window "$target" "$x2" "$y2" mouseup 1
    [ -n "$modifier" ] && xdotool keyup "$modifier"
  elif [ "$kind" -lt 55 ]; then
    local turns button modifier=""
    pick 5; turns=$(( r + 1 ))
    pick 2; button=$(( r == 0 ? 4 : 5 ))
    pick 6
    case $r in 0) modifier=ctrl ;; 1) modifier=shift ;; esac
    act "wheel ${modifier:+$modifier+}$([ "$button" = 4 ] && echo up || echo down) x$turns at $x,$y"
    [ -n "$modifier" ] && xdotool keydown "$modifier"
    xdotool mousemove --window "$target" "$x" "$y" click --repeat "$turns" --delay 20 "$button"
    [ -n "$modifier" ] && xdotool keyup "$modifier"
  elif [ "$kind" -lt 67 ]; then
    local key
    pick 2
    if [ "$r" -eq 0 ]; then pick ${#letters[@]}; key=${letters[$r]}; else pick ${#keys[@]}; key=${keys[$r]}; fi
    act "key $key"
    xdotool key "$key"
  elif [ "$kind" -lt 78 ]; then
    pick ${#shortcuts[@]}
    local key=${shortcuts[$r]}
    act "key $key"
    xdotool key "$key"
  elif [ "$kind" -lt 88 ]; then
    # A control pressed through the keyboard: focus moved on a few times, then space or Return.
    # Small controls (a dialog's close button, a check box) are reached this way far more often
    # than by random clicks.
    local tabs key
    pick 12; tabs=$(( r + 1 ))
    pick 2; key=$([ "$r" -eq 0 ] && echo space || echo Return)
    act "key Tab x$tabs, $key"
    xdotool key --repeat "$tabs" --delay 10 Tab key "$key"
  elif [ "$kind" -lt 96 ]; then
    local word="" count i
    pick 8; count=$(( r + 1 ))
    for (( i = 0; i < count; i++ )); do pick ${#letters[@]}; word+=${letters[$r]}; done
    act "type $word"
    xdotool type --delay 15 "$word"
  else
    # The clipboard as another program leaves it, then pasted at once into whatever has the keyboard
    # (random pastes alone seldom come while a text field has it).
    local paste
    pick 2; paste=$([ "$r" -eq 0 ] && echo ctrl+v || echo shift+Insert)
    release_clipboard
    if [ "$kind" -lt 98 ]; then
      act "clipboard without owner, $paste"
      QT_QPA_PLATFORM=xcb "$clipboard_tool" none > /dev/null 2>&1
    else
      act "clipboard: text offered as text/markdown first, $paste"
      coproc OWNER { QT_QPA_PLATFORM=xcb exec "$clipboard_tool" markdown 2> /dev/null; }
      clipboard_owner=$OWNER_PID
      # It says so once it owns the clipboard.
      [ -n "${OWNER[0]:-}" ] && read -r -t 60 -u "${OWNER[0]}" _
    fi
    xdotool key "$paste"
  fi
}

while alive && [ "$(date +%s)" -lt "$deadline" ]; do
  step=$((step + 1))
  find_windows
  if [ ${#files[@]} -gt 0 ]; then
    read -r id title <<< "${files[0]}"
    answer_file_dialog "$id" "$title" 2>/dev/null
    continue
  fi
  target=$window tw=$width th=$height
  # Another window of the program (a dialog, a list) takes most of the input while it is open.
  if [ ${#others[@]} -gt 0 ]; then
    pick 4
    if [ "$r" -gt 0 ]; then
      pick ${#others[@]}
      geometry "${others[$r]}"
      if [ "$WIDTH" -gt 0 ]; then
        target=${others[$r]} tw=$WIDTH th=$HEIGHT
        act "(in window ${others[$r]}, $(xdotool getwindowname "$target" 2>/dev/null))"
      fi
    fi
  fi
  random_action "$target" "$tw" "$th" 2>/dev/null
done
alive || act "the program ended"
exit 0
