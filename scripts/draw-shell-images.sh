#!/bin/sh
# Draws the main window's title bar and tab images and the application icon once into assets/;
# the pictures are committed, so this runs only when they are to change. Needs ImageMagick.
set -e
cd "$(dirname "$0")/.."
out=assets/images/title_bar
grey='#484A4D'
line() { convert -size 40x40 xc:none -stroke "$grey" -strokewidth 2 -fill none "$@"; }

line -draw 'line 11,13 29,13' -draw 'line 11,20 29,20' -draw 'line 11,27 29,27' "$out/icon_system_options.png"
line -draw 'line 11,20 29,20' "$out/icon_system_minimality.png"
line -draw 'rectangle 11,11 29,29' "$out/icon_system_maximization.png"
line -draw 'polyline 15,11 29,11 29,25' -draw 'rectangle 11,15 25,29' "$out/icon_system_adapt.png"
# A label: a rounded card with a punched hole and two lines of text.
line -draw 'roundrectangle 7,10 33,30 4,4' -draw 'circle 13,20 14.5,20' -draw 'line 19,17 28,17' -draw 'line 19,23 26,23' \
  "$out/label_template.png"

# The application's mark: a white label on the primary blue.
logo() {
  size=$1; file=$2
  convert -size 256x256 xc:none -fill '#3370FF' -draw 'roundrectangle 8,8 248,248 48,48' \
    -fill white -draw 'roundrectangle 56,84 200,172 16,16' -fill '#3370FF' -draw 'circle 88,128 100,128' \
    -fill '#3370FF' -draw 'rectangle 116,112 176,122' -draw 'rectangle 116,134 160,144' \
    -resize "${size}x${size}" "$file"
}
logo 40 "$out/app_logo_small.png"
mkdir -p assets/linux
logo 256 assets/linux/com.vellora.Vellora.png

# The crop editor's tool icons (18 px shown, drawn at 36) and the image preview's arrows.
out=assets/images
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
