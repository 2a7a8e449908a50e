# Painting helpers of the picture scripts (sourced, not run; ImageMagick). Run from the top folder.

grey='#484A4D'
# A line drawing on a transparent 40 by 40 square (shown at 20): the arguments add the strokes.
line() { convert -size 40x40 xc:none -stroke "$grey" -strokewidth 2 -fill none "$@"; }

# The application's mark: a white label on the primary blue.
logo() {
  size=$1; file=$2
  convert -size 256x256 xc:none -fill '#3370FF' -draw 'roundrectangle 8,8 248,248 48,48' \
    -fill white -draw 'roundrectangle 56,84 200,172 16,16' -fill '#3370FF' -draw 'circle 88,128 100,128' \
    -fill '#3370FF' -draw 'rectangle 116,112 176,122' -draw 'rectangle 116,134 160,144' \
    -resize "${size}x${size}" "$file"
}
