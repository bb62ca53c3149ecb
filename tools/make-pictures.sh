#!/usr/bin/env bash
# make-pictures.sh -- makes the README's pictures with vantor-replay, frame
# exactly and the same on every run: docs/vantor.png, a still of the solved
# puzzle, and docs/demo.gif, layer turns and a revolve of the demo, put together
# by ImageMagick from PNG snapshots; and the desktop icons in 64, 128 and 256
# pixels, packaging/icons/vantor-SIZE.png, cut from the still.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh </dev/null
tools/build.sh
replay=build/vantor-replay
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p docs

# vantor-manual's frame 140: the solved puzzle, grey on top, both layers and
# the gap between them in view.
"$replay" --frames 140 --snapshot "140:$tmp/still.png" >/dev/null
cp "$tmp/still.png" docs/vantor.png

# The icons: the puzzle alone on a transparent square, the background colour
# made transparent (no face has it), cut to the puzzle and centred with a
# margin of a twentieth; -strip keeps time stamps out of the files.
background='#1A1A1A'
convert "$tmp/still.png" -transparent "$background" -trim +repage "$tmp/puzzle.png"
read -r width height <<<"$(identify -format '%w %h' "$tmp/puzzle.png")"
side=$(( (width > height ? width : height) * 21 / 20 ))
mkdir -p packaging/icons
for size in 64 128 256; do
    convert "$tmp/puzzle.png" -background none -gravity center -extent "${side}x${side}" \
        -resize "${size}x${size}" -strip "packaging/icons/vantor-$size.png"
done

# vantor's demo switches auto play on in frame 61. Every second frame of two
# stretches: the first 240 after that, layer turns scrambling the solved
# puzzle, and frames 1622 to 1802, turns and the demo's first revolve. The
# view spin repeats every 180 frames, so the cut between them keeps the view.
snapshots=()
for frame in $(seq 62 2 540) $(seq 1622 2 1802); do
    snapshots+=(--snapshot "$frame:$tmp/frame-$(printf %05d "$frame").png")
done
"$replay" --demo --frames 1802 "${snapshots[@]}" >/dev/null
# Halve the frames one by one (ImageMagick's memory limits), then 25 frames
# a second, looping, on one 32-colour palette to keep the file small.
mogrify -resize 400x300 "$tmp"/frame-*.png
convert -delay 4 -loop 0 "$tmp"/frame-*.png +dither -colors 32 -layers Optimize docs/demo.gif

echo "Made docs/vantor.png, packaging/icons/vantor-{64,128,256}.png and docs/demo.gif ($(du -k docs/demo.gif | cut -f1) kB)"
