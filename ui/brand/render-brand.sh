#!/usr/bin/env bash
# Renders the brand PNGs and favicons into ui/public from the SVG sources beside this script.
# The outputs are committed, so building the app needs no SVG renderer; run this after editing an SVG.
# Needs rsvg-convert (Debian: librsvg2-bin) and node.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
public="$here/../public"
mkdir -p "$public/brand" "$public/icons"

light_surface='#f2f6fa'
dark_surface='#202d3a'

render() { # SVG OUT.png rsvg-options...
  local svg="$1" out="$2"
  shift 2
  rsvg-convert "$@" "$here/$svg" -o "$out"
}

brand="$public/brand"
render telvora-logo-light.svg "$brand/telvora-lite-light-transparent.png" -w 440
render telvora-logo-dark.svg "$brand/telvora-lite-dark-transparent.png" -w 440
render telvora-logo-light.svg "$brand/telvora-lite-light-transparent@2x.png" -w 880
render telvora-logo-dark.svg "$brand/telvora-lite-dark-transparent@2x.png" -w 880
# On their own surface, with room around them, for places that cannot choose a background.
render telvora-logo-light.svg "$brand/telvora-lite-light-solid.png" -w 440 \
  --page-width 520 --page-height 165 --left 40 --top 30 -b "$light_surface"
render telvora-logo-dark.svg "$brand/telvora-lite-dark-solid.png" -w 440 \
  --page-width 520 --page-height 165 --left 40 --top 30 -b "$dark_surface"
render telvora-mark.svg "$brand/telvora-lite-mark-light.png" -w 256
render telvora-mark-dark.svg "$brand/telvora-lite-mark-dark.png" -w 256

cp "$here/telvora-mark.svg" "$public/favicon.svg"
render telvora-mark.svg "$public/favicon.png" -w 64

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in 16 32 48; do
  render telvora-mark.svg "$work/favicon-$size.png" -w "$size"
done
node "$here/write-favicon-ico.mjs" "$public/favicon.ico" \
  "$work/favicon-16.png" "$work/favicon-32.png" "$work/favicon-48.png"

render telvora-icon.svg "$public/icons/128x128.png" -w 128
render telvora-icon.svg "$public/icons/128x128@2x.png" -w 256
render telvora-icon.svg "$public/icons/icon.png" -w 512
