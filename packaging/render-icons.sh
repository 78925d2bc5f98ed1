#!/usr/bin/env bash
# Renders the hicolor PNG icons from the scalable one. Needs rsvg-convert
# (Debian: librsvg2-bin). Run from any directory after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons/hicolor"
svg=scalable/apps/org.spanlet.Spanlet.svg
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/org.spanlet.Spanlet.png"
done
