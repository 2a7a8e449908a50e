#!/bin/sh
# Draws the feedback screens' pictures once into assets/images; the pictures are committed, so this
# runs only when they are to change. Needs ImageMagick. Icons are drawn at twice the size they are
# shown at, so that they stay sharp on a doubled screen.
set -e
cd "$(dirname "$0")/.."
out=assets/images
blue='#3370FF'
grey='#919191'
dark='#484A4D'

# A line drawing of `size` pixels in a colour: line SIZE COLOUR WIDTH [convert drawing options] FILE
line() { size=$1; colour=$2; width=$3; shift 3; convert -size "${size}x${size}" xc:none -stroke "$colour" -strokewidth "$width" -fill none "$@"; }

# The four categories (shown at 22), plain grey and chosen blue.
category() {
  for look in n s; do
    if [ $look = s ]; then colour=$blue; else colour=$grey; fi
    case $1 in
      suggest) # a light bulb
        line 44 $colour 3 -draw 'arc 10,4 34,28 140,400' -draw 'line 14,24 16,31' -draw 'line 30,24 28,31' \
          -draw 'line 16,32 28,32' -draw 'line 17,37 27,37' -draw 'line 20,41 24,41' "$out/feedback_suggest_$look.png" ;;
      bug) # a beetle: body, head, legs and feelers
        line 44 $colour 3 -draw 'ellipse 22,27 9,12 0,360' -draw 'arc 15,7 29,19 180,360' -draw 'line 22,16 22,38' \
          -draw 'line 13,22 5,18' -draw 'line 31,22 39,18' -draw 'line 13,29 4,29' -draw 'line 31,29 40,29' \
          -draw 'line 13,35 6,40' -draw 'line 31,35 38,40' -draw 'line 18,9 14,3' -draw 'line 26,9 30,3' "$out/feedback_bug_$look.png" ;;
      function) # a star
        line 44 $colour 3 -draw 'polygon 22,4 27,16 40,17 30,26 33,39 22,32 11,39 14,26 4,17 17,16' "$out/feedback_function_$look.png" ;;
      other) # three dots in a speech bubble
        line 44 $colour 3 -draw 'roundrectangle 5,7 39,31 6,6' -draw 'polyline 14,31 12,39 22,31' \
          -fill $colour -stroke none -draw 'circle 14,19 16.5,19' -draw 'circle 22,19 24.5,19' -draw 'circle 30,19 32.5,19' \
          "$out/feedback_other_$look.png" ;;
    esac
  done
}
for kind in suggest bug function other; do category $kind; done

# The emoji button (shown at 24): a smiling face, grey while its pop-up is closed, blue while open.
smile() { line 48 "$1" 3.5 -draw 'circle 24,24 24,5' -draw 'arc 14,16 34,36 20,160' \
  -fill "$1" -stroke none -draw 'circle 17,19 19.5,19' -draw 'circle 31,19 33.5,19' "$2"; }
smile $grey "$out/feedback_emo_n.png"
smile $blue "$out/feedback_emo_s.png"

# The add tile of the form (shown at 72): a dashed square with a plus on a light grey fill.
convert -size 144x144 xc:none -fill '#F5F6F7' -stroke '#C4C6CC' -strokewidth 2 -draw 'stroke-dasharray 8 6 roundrectangle 1,1 142,142 8,8' \
  -stroke $grey -strokewidth 4 -draw 'line 72,50 72,94' -draw 'line 50,72 94,72' "$out/feedback_add.png"

# The buttons over a hovered thumbnail (shown at 16): view (an eye) and delete (a bin), in white.
line 32 white 2.5 -draw 'ellipse 16,16 13,8 0,360' -draw 'circle 16,16 16,11' "$out/feedback_img_see_white.png"
line 32 white 2.5 -draw 'line 5,8 27,8' -draw 'line 12,8 12,4' -draw 'line 12,4 20,4' -draw 'line 20,4 20,8' \
  -draw 'line 8,8 9,28' -draw 'line 9,28 23,28' -draw 'line 23,28 24,8' -draw 'line 14,13 14,23' -draw 'line 18,13 18,23' \
  "$out/feedback_img_delete_white.png"

# The delete mark of a reply picture (shown at 16): a white cross on a red disc.
convert -size 32x32 xc:none -fill '#FF5252' -draw 'circle 16,16 16,1' -stroke white -strokewidth 3 \
  -draw 'line 11,11 21,21' -draw 'line 21,11 11,21' "$out/feedback_img_delete_red.png"

# The add-picture button of a reply (shown at 24): a picture frame with a mountain and a plus.
line 48 $grey 3.5 -draw 'roundrectangle 5,9 37,39 4,4' -draw 'polyline 7,35 17,23 25,31 29,27 35,33' \
  -draw 'line 40,4 40,18' -draw 'line 33,11 47,11' "$out/feedback_img_add.png"
