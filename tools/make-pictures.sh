#!/usr/bin/env bash
# make-pictures.sh -- makes the README's pictures with vantor-replay, frame
# exactly and the same on every run: docs/vantor.png, a still of the solved
# puzzle, and docs/demo.gif, layer turns and the first revolve of the demo,
# written by the replay's own --gif; and the desktop icons in 64, 128 and 256
# pixels, packaging/icons/vantor-SIZE.png, cut from the still by ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build run </dev/null
tools/build.sh
replay=build/vantor-replay
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p docs

# vantor-manual's frame 140: the solved puzzle, grey on top, both layers and
# the gap between them in view.
"$replay" --frames 140 --snapshot "140:$tmp/vantor.png" >/dev/null

# The icons: the puzzle alone on a transparent square, the background colour
# made transparent (no face has it), cut to the puzzle and centred with a
# margin of a twentieth; -strip keeps time stamps out of the files.
background='#1A1A1A'
convert "$tmp/vantor.png" -transparent "$background" -trim +repage "$tmp/puzzle.png"
read -r width height <<<"$(identify -format '%w %h' "$tmp/puzzle.png")"
side=$(((width > height ? width : height) * 21 / 20))
mkdir -p packaging/icons
for size in 64 128 256; do
  convert "$tmp/puzzle.png" -background none -gravity center -extent "${side}x${side}" \
    -resize "${size}x${size}" -strip "packaging/icons/vantor-$size.png"
done

# vantor's demo switches auto play on in frame 61; frames 1442 to 1802 hold
# layer turns and the demo's first revolve. Every third frame at half size:
# 20 frames a second for 6 seconds, looping.
"$replay" --demo --frames 1802 --gif "1442-1802:$tmp/demo.gif" --every 3 --scale 0.5 >/dev/null

mv "$tmp/vantor.png" docs/vantor.png
mv "$tmp/demo.gif" docs/demo.gif
echo "Made docs/vantor.png, packaging/icons/vantor-{64,128,256}.png and docs/demo.gif ($(du -k docs/demo.gif | cut -f1) kB)"
