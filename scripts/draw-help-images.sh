#!/bin/sh
# Draws the pictures of the page title bar, the print records' top bar, the about dialog and the
# customer-service pop-up once into assets/images; the pictures are committed, so this runs only
# when they are to change. Needs ImageMagick. (The title bar's refresh picture is the preview's,
# under a second name in assets.qrc.)
set -e
cd "$(dirname "$0")/.."
. scripts/draw-images-lib.sh
out=assets/images
mkdir -p "$out/nav" "$out/app"

# A telephone handset: the title bar's customer-service button and the telephone contact.
handset='path "M 12,9 L 16,9 L 18,15 L 15,17 Q 18,23 23,25 L 25,22 L 31,24 L 31,28 Q 30,31 26,31 Q 10,29 9,13 Q 9,9 12,9 Z"'
line -draw "$handset" "$out/nav/nav_call.png"
line -draw "$handset" "$out/icon_contact_service.png"
# An envelope: the e-mail contact.
line -draw 'roundrectangle 8,11 32,29 2,2' -draw 'polyline 9,12 20,21 31,12' "$out/icon_contact_email.png"

# The select-all box when some of the page's records are chosen: a blue square with a bar.
convert -size 32x32 xc:none -fill '#3370FF' -draw 'roundrectangle 2,2 29,29 5,5' \
  -fill white -draw 'rectangle 9,14 22,17' "$out/check_square_some.png"

# The date box's marks: a calendar (grey while closed, blue while the calendar is open) and the
# clear cross in a grey disc (darker under the mouse).
calendar() {
  convert -size 32x32 xc:none -stroke "$1" -strokewidth 2 -fill none -draw 'roundrectangle 5,7 27,27 3,3' \
    -draw 'line 5,13 27,13' -draw 'line 11,4 11,9' -draw 'line 21,4 21,9' "$2"
}
calendar "$grey" "$out/icon_date_n.png"
calendar '#3370FF' "$out/icon_date_s.png"
clear() {
  convert -size 32x32 xc:none -fill "$1" -draw 'circle 16,16 16,3' -stroke white -strokewidth 2 \
    -draw 'line 11,11 21,21' -draw 'line 21,11 11,21' "$2"
}
clear '#C4C6CC' "$out/icon_date_clear_n.png"
clear '#858585' "$out/icon_date_clear_s.png"

# The application's mark in the about dialog (80, drawn at 160) and the pop-up (28, drawn at 56).
logo 160 "$out/app/app_logo.png"
logo 56 "$out/app/app_logo_middle.png"
