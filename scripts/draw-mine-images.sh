#!/bin/sh
# Draws the sign-in dialog's pictures once into assets/images; the pictures are committed, so this
# runs only when they are to change. Icons are drawn at twice the size they are shown at. Needs
# ImageMagick.
set -e
cd "$(dirname "$0")/.."
out=assets/images
grey='#484A4D'
light='#C4C6CC'
blue='#3370FF'
mkdir -p "$out/nav"

# The welcome column: a deep blue falling to the primary blue, with a few labels floating in it.
convert -size 680x1072 gradient:'#2355D8'-'#5B8CFF' \
  -fill '#FFFFFF22' -draw 'roundrectangle 380,620 620,760 20,20' -draw 'roundrectangle 80,760 300,880 20,20' \
  -fill '#FFFFFF44' -draw 'roundrectangle 240,700 520,860 24,24' \
  -fill '#2355D8' -draw 'circle 290,780 302,780' \
  -fill '#FFFFFFAA' -draw 'rectangle 330,760 470,772' -draw 'rectangle 330,792 430,804' \
  "$out/login_bg.png"

# The eye of a password field: closed while the text is hidden, open while it shows.
convert -size 32x32 xc:none -stroke '#858585' -strokewidth 2.5 -fill none \
  -draw 'arc 4,2 28,22 20,160' -draw 'line 16,22 16,27' -draw 'line 8,19 5,24' -draw 'line 24,19 27,24' \
  "$out/login_pwd_n.png"
convert -size 32x32 xc:none -stroke "$blue" -strokewidth 2.5 -fill none \
  -draw 'bezier 3,16 16,2 29,16' -draw 'bezier 3,16 16,30 29,16' -fill "$blue" -draw 'circle 16,16 19.5,16' \
  "$out/login_pwd_s.png"

# The region button's arrow, and the back arrow of the password pages.
convert -size 40x40 xc:none -stroke "$grey" -strokewidth 3 -fill none -draw 'polyline 12,16 20,24 28,16' "$out/arrow_down.png"
convert -size 48x48 xc:none -stroke "$grey" -strokewidth 3.5 -fill none -draw 'polyline 28,12 16,24 28,36' "$out/nav/nav_back.png"

# The tick box of the agreement and of the lists' check cells: empty, hovered and ticked.
convert -size 32x32 xc:none -stroke "$light" -strokewidth 2 -fill white -draw 'roundrectangle 3,3 28,28 5,5' "$out/check_square_n.png"
convert -size 32x32 xc:none -stroke "$blue" -strokewidth 2 -fill white -draw 'roundrectangle 3,3 28,28 5,5' "$out/check_square_hover.png"
convert -size 32x32 xc:none -stroke none -fill "$blue" -draw 'roundrectangle 2,2 29,29 5,5' \
  -stroke white -strokewidth 3 -fill none -draw 'polyline 9,16 14,21 23,11' "$out/check_square_s.png"
