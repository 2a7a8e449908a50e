#!/bin/sh
# Draws the home tab's pictures once: the pane's icons and the day bar's sun into assets/images,
# and the demo service's banners; the pictures are committed, so this runs only when they are to
# change. Needs ImageMagick. Pane icons are shown at 18 pixels and drawn
# at 36, in grey (normal) and in the primary blue (selected).
set -e
cd "$(dirname "$0")/.."
out=assets/images
grey='#484A4D'
blue='#3370FF'

# A 36-pixel line drawing in colour $1 into file $2, from the -draw arguments that follow.
pane() {
  colour=$1; file=$2; shift 2
  convert -size 36x36 xc:none -stroke "$colour" -strokewidth 2.5 -fill none "$@" "$out/$file"
}
# Both looks of a pane icon: $1 the normal file, $2 the selected file.
pair() {
  normal=$1; selected=$2; shift 2
  pane "$grey" "$normal" "$@"
  pane "$blue" "$selected" "$@"
}

# Local templates: a label card with a punched hole and two text lines.
pair menu_template_local_n.png menu_template_local_s.png \
  -draw 'roundrectangle 5,8 31,28 4,4' -draw 'circle 11,18 12.5,18' -draw 'line 17,15 26,15' -draw 'line 17,21 24,21'
# Cloud templates: a cloud.
pair home_menu_cloud_def.png home_menu_cloud_sel.png \
  -draw 'path "M 10,27 L 27,27 A 6,6 0 0 0 27,15 A 8,8 0 0 0 12,13 A 7,7 0 0 0 10,27 Z"'
# Scene templates: a grid of four tiles.
pair home_menu_menu_def.png home_menu_menu_sel.png \
  -draw 'roundrectangle 6,6 16,16 2,2' -draw 'roundrectangle 20,6 30,16 2,2' \
  -draw 'roundrectangle 6,20 16,30 2,2' -draw 'roundrectangle 20,20 30,30 2,2'
# Feedback: a speech bubble with lines.
pair home_menu_feedback_def.png home_menu_feedback_sel.png \
  -draw 'path "M 6,8 L 30,8 L 30,25 L 16,25 L 10,30 L 10,25 L 6,25 Z"' -draw 'line 11,14 25,14' -draw 'line 11,19 21,19'
# Print records: a printer.
pair home_menu_print_setting_def.png home_menu_print_setting_sel.png \
  -draw 'rectangle 11,5 25,12' -draw 'roundrectangle 5,12 31,25 3,3' -draw 'rectangle 11,20 25,31'
# Shortcut keys: a keyboard.
pair home_menu_shortcut_key_def.png home_menu_shortcut_key_sel.png \
  -draw 'roundrectangle 4,9 32,27 3,3' -draw 'line 9,15 11,15' -draw 'line 15,15 17,15' -draw 'line 21,15 23,15' \
  -draw 'line 27,15 27,15' -draw 'line 12,21 24,21'
# Common questions: a question mark in a circle.
pair home_menu_help_def.png home_menu_help_sel.png \
  -draw 'circle 18,18 18,4' -draw 'path "M 13,14 A 5,5 0 1 1 18,19 L 18,22"' -draw 'line 18,26 18,27'
# Driver download: an arrow down onto a tray.
pair home_menu_driver_download_def.png home_menu_driver_download_sel.png \
  -draw 'line 18,5 18,22' -draw 'polyline 11,15 18,22 25,15' -draw 'polyline 6,24 6,30 30,30 30,24'
# The actions have one look: the tutorial a play button, the website a globe.
pane "$grey" home_menu_tutorials.png -draw 'roundrectangle 4,7 32,29 4,4' -fill "$grey" -stroke none \
  -draw 'polygon 15,12 24,18 15,24'
pane "$grey" home_menu_website.png -draw 'circle 18,18 18,4' -draw 'ellipse 18,18 6,14 0,360' -draw 'line 4,18 32,18' \
  -draw 'line 7,11 29,11' -draw 'line 7,25 29,25'

# The header's buttons (16 pixels, drawn at 32): a white plus, and an open folder in blue.
convert -size 32x32 xc:none -stroke white -strokewidth 3 -draw 'line 16,6 16,26' -draw 'line 6,16 26,16' \
  "$out/home_btn_add.png"
convert -size 32x32 xc:none -stroke "$blue" -strokewidth 2.5 -fill none \
  -draw 'polyline 4,26 4,7 12,7 15,10 26,10 26,14' -draw 'polygon 4,26 9,14 30,14 25,26' "$out/home_btn_unpack.png"

# The day bar's sun (36 pixels, drawn at 72). (The user card's empty avatar, mine_user.png, is the
# account screens', drawn by draw-account-images.sh.)
convert -size 72x72 xc:none -stroke '#FFB020' -strokewidth 5 -fill none \
  -draw 'line 36,4 36,12' -draw 'line 36,60 36,68' -draw 'line 4,36 12,36' -draw 'line 60,36 68,36' \
  -draw 'line 13,13 19,19' -draw 'line 53,53 59,59' -draw 'line 13,59 19,53' -draw 'line 53,19 59,13' \
  -fill '#FFC940' -stroke none -draw 'circle 36,36 36,20' "$out/weather_sun.png"

# The demo service's home banners (tests/support/demo/banners), 432 by 216: a gradient, a title
# and a line in the application's own font, and a label card drawn at the right.
demo=tests/support/demo/banners
font=assets/fonts/wqy-microhei.ttc
banner() {
  file=$1; from=$2; to=$3; title=$4; line=$5
  convert -size 432x216 gradient:"$from"-"$to" -font "$font" -fill white -pointsize 30 -annotate +24+92 "$title" \
    -pointsize 17 -annotate +24+128 "$line" \
    -stroke white -strokewidth 3 -fill '#FFFFFF33' -draw 'roundrectangle 300,120 404,188 10,10' \
    -fill white -stroke none -draw 'circle 322,154 328,154' -draw 'rectangle 342,142 388,148' -draw 'rectangle 342,160 376,166' \
    "$demo/$file"
}
banner welcome.png '#3370FF' '#6A9BFF' 'Welcome to Vellora' 'Design a label, print it in seconds'
banner scenes.png '#13A675' '#4CC79A' 'Scene templates' 'Shelves, parcels, kitchens and more'
banner cloud.png '#F08A24' '#F6B05C' 'Your cloud' 'Sign in: your templates everywhere'

# Without the time stamps ImageMagick writes, an unchanged picture redraws byte for byte.
for file in "$out"/home_btn_*.png "$out"/home_menu_*.png "$out"/menu_template_local_*.png "$out/weather_sun.png" \
  "$demo"/*.png; do
  convert "$file" -define png:exclude-chunks=date,time "$file"
done
