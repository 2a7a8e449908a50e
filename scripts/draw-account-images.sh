#!/bin/sh
# Draws the account screens' pictures once into assets/images: the default avatar, the account
# pop-up's menu icons and the profile's icons. The pictures are committed, so this runs only when
# they are to change. Needs ImageMagick. Icons are drawn at twice the size they are shown at.
set -e
cd "$(dirname "$0")/.."
out=assets/images
grey='#484A4D'
blue='#3370FF'
line() { size=$1; colour=$2; shift 2; convert -size "${size}x${size}" xc:none -stroke "$colour" -strokewidth 3 -fill none "$@"; }

# The avatar of a user without a picture: a light figure on a soft blue disc.
convert -size 96x96 xc:none -fill '#DCE7FF' -draw 'circle 48,48 48,0' \
  -fill white -draw 'circle 48,38 48,20' -draw 'ellipse 48,92 30,26 180,360' "$out/mine_user.png"

# The account pop-up: the profile (a figure) and signing out (a door with an arrow leaving it).
line 40 "$grey" -draw 'circle 20,14 20,7' -draw 'arc 7,22 33,46 180,360' "$out/mine_info.png"
line 40 "$grey" -draw 'line 22,8 9,8' -draw 'line 9,8 9,32' -draw 'line 9,32 22,32' -draw 'line 16,20 33,20' \
  -draw 'line 27,14 33,20' -draw 'line 33,20 27,26' \
  "$out/mine_login_out.png"

# The profile: the camera over the avatar (white), the copy button, and the account rows' icons.
line 40 white -draw 'roundrectangle 6,12 34,32 3,3' -draw 'line 14,12 17,7' -draw 'line 17,7 23,7' -draw 'line 23,7 26,12' -draw 'circle 20,22 20,17' \
  "$out/mine_info_avater.png"
line 32 "$grey" -draw 'roundrectangle 10,10 27,27 3,3' -draw 'line 5,22 5,5' -draw 'line 5,5 22,5' "$out/mine_info_copy.png"
line 48 "$blue" -draw 'roundrectangle 14,6 34,42 4,4' -draw 'line 21,36 27,36' "$out/mine_info_phone.png"
line 48 "$blue" -draw 'roundrectangle 6,11 42,37 3,3' -draw 'line 7,13 24,26' -draw 'line 24,26 41,13' "$out/mine_info_email.png"
line 48 "$blue" -draw 'roundrectangle 9,21 39,42 3,3' -draw 'arc 15,7 33,33 180,360' -draw 'line 15,20 15,16' \
  -draw 'line 33,20 33,16' -draw 'line 24,28 24,34' "$out/mine_info_pwd.png"
