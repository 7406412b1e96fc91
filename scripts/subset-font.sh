#!/usr/bin/env bash
# The game's font cut down to the characters its text renderer draws (the printable range it
# bakes, read from src/app/render/text_renderer.h), without hinting (the renderer rasterises
# outlines itself) or layout tables. The web build packs this instead of the whole DejaVu Sans;
# the desktop window keeps reading the system's full font.
# Usage: scripts/subset-font.sh OUT.ttf   (needs fonts-dejavu-core and python3-fonttools)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/subset-font.sh OUT.ttf}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
header=src/app/render/text_renderer.h
first=$(sed -n 's/.*kFirstChar = \([0-9]*\).*/\1/p' "$header")
count=$(sed -n 's/.*kCharCount = \([0-9]*\).*/\1/p' "$header")
[ -n "$first" ] && [ -n "$count" ] || { echo "error: no character range in $header" >&2; exit 1; }
range=$(printf 'U+%04X-%04X' "$first" $((first + count - 1)))
mkdir -p "$(dirname "$out")"
# Debian's fontTools is a module of the system's python3 (pyftsubset is the same tool).
/usr/bin/python3 -m fontTools.subset "$font" --unicodes="$range" --no-hinting \
  --layout-features= --drop-tables+=FFTM --name-IDs='*' --output-file="$out.tmp"
mv "$out.tmp" "$out"
echo "font subset: $range of $(basename "$font"), $(stat -c %s "$out") bytes"
