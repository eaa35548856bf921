#!/usr/bin/env bash
# Draws the PNGs of the app's own icon set from the SVGs in svg/, at the three
# sizes the screens ask for and twice those for high-density screens. Run
# after changing an SVG and commit the PNGs: the build reads only those, so
# that start-up loads no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for svg in svg/*.svg; do
    name=$(basename "$svg" .svg)
    for size in 16 22 26; do
        mkdir -p "$size" "$size@2x"
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$size/$name.png"
        rsvg-convert -w $((2 * size)) -h $((2 * size)) "$svg" -o "$size@2x/$name.png"
    done
done
