#!/bin/sh
# Draws the pictures of the new-template dialog once into assets/images (shown at 14 to 16 px,
# drawn at 32): the chosen and plain marks of the shape choice, the plus of "Add background" and
# the delete mark. The pictures are committed, so this runs only when they are to change. Needs
# ImageMagick.
set -e
cd "$(dirname "$0")/.."
out=assets/images
grey='#86909C'
convert -size 32x32 xc:none -fill '#3370FF' -draw 'circle 16,16 16,2' -fill white -draw 'circle 16,16 16,10' \
  "$out/check_circle_s.png"
convert -size 32x32 xc:none -fill white -stroke '#C9CDD4' -strokewidth 2 -draw 'circle 16,16 16,3' \
  "$out/check_circle_n.png"
convert -size 32x32 xc:none -stroke "$grey" -strokewidth 3 -draw 'line 16,6 16,26' -draw 'line 6,16 26,16' \
  "$out/arrow_+.png"
convert -size 32x32 xc:none -fill '#C9CDD4' -draw 'circle 16,16 16,2' -stroke white -strokewidth 3 \
  -draw 'line 11,11 21,21' -draw 'line 21,11 11,21' "$out/arrow_delete.png"
