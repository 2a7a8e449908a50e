#!/bin/sh
# Draws the main window's title bar and tab images and the application icon once into assets/;
# the pictures are committed, so this runs only when they are to change. Needs ImageMagick.
set -e
cd "$(dirname "$0")/.."
. scripts/draw-images-lib.sh
out=assets/images/title_bar

line -draw 'line 11,13 29,13' -draw 'line 11,20 29,20' -draw 'line 11,27 29,27' "$out/icon_system_options.png"
line -draw 'line 11,20 29,20' "$out/icon_system_minimality.png"
line -draw 'rectangle 11,11 29,29' "$out/icon_system_maximization.png"
line -draw 'polyline 15,11 29,11 29,25' -draw 'rectangle 11,15 25,29' "$out/icon_system_adapt.png"
# A label: a rounded card with a punched hole and two lines of text.
line -draw 'roundrectangle 7,10 33,30 4,4' -draw 'circle 13,20 14.5,20' -draw 'line 19,17 28,17' -draw 'line 19,23 26,23' \
  "$out/label_template.png"

logo 40 "$out/app_logo_small.png"
mkdir -p assets/linux
logo 256 assets/linux/com.vellora.Vellora.png

# The small pop-ups of the shell: the sub-menu arrow of the title bar menu, and the light band
# behind the top of the update dialog (a soft blue fading to white, with a rising arrow).
out=assets/images
convert -size 32x32 xc:none -stroke "$grey" -strokewidth 3 -fill none -draw 'polyline 12,8 20,16 12,24' "$out/arrow_right.png"
convert -size 880x240 gradient:'#DCE7FF'-white \
  -fill '#3370FF' -draw 'roundrectangle 700,40 800,140 24,24' \
  -fill white -draw 'polygon 750,62 778,98 760,98 760,120 740,120 740,98 722,98' "$out/app_update_bg.png"

# The crop editor's tool icons (18 px shown, drawn at 36) and the image preview's arrows.
icon() { convert -size 36x36 xc:none -stroke "$grey" -strokewidth 3 -fill none "$@"; }
icon -draw 'arc 7,7 29,29 200,520' -fill "$grey" -stroke none -draw 'polygon 3,13 13,13 7,22' "$out/rotate_reset.png"
icon -draw 'arc 7,9 29,31 180,360' -draw 'line 29,20 29,31' -fill "$grey" -stroke none -draw 'polygon 23,17 35,17 29,10' \
  -draw 'rectangle 6,23 20,33' "$out/rotate_90_n.png"
icon -draw 'arc 7,9 29,31 180,360' -draw 'line 7,20 7,31' -fill "$grey" -stroke none -draw 'polygon 1,17 13,17 7,10' \
  -draw 'rectangle 16,23 30,33' "$out/rotate_-90_n.png"
arrow() { convert -size 72x72 xc:none -fill '#00000066' -draw 'circle 36,36 36,2' -stroke white -strokewidth 5 -fill none \
  -draw "polyline $1" -resize 36x36 "$2"; }
arrow '42,22 28,36 42,50' "$out/img_pre.png"
arrow '30,22 44,36 30,50' "$out/img_next.png"
