#!/usr/bin/env bash
# Makes every sound of the game by synthesis with sox (Debian package `sox`) into levels/sounds/
# as mono Ogg Vorbis, then prints each file's length and level. The committed files are what
# the game plays; run this only to remake them (after changing a recipe here):
#   scripts/make-sounds.sh [OUT_DIR]      (default: levels/sounds)
# Each sound is short, starts within a few milliseconds (so it lands on its event) and ends on
# a soft fade; the loops (reel, sea, music) join their end to their start without a seam.
set -euo pipefail
out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/levels/sounds"}
command -v sox >/dev/null || { echo "error: sox is missing (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050
S() { sox -R -D -V1 "$@"; }                       # repeatable noise, no dither
gen() { S -n -r $rate -c 1 -b 16 "$@"; }           # gen FILE.wav synth ...
# ogg NAME PEAK_DB [QUALITY]: normalised to its peak level, then encoded.
ogg() { S "$tmp/$1.wav" -C "${3:-3}" "$out/$1.ogg" gain -n "$2"; }

# A note: name freq seconds [gain-dB]; a sine with a quieter octave, struck and decaying.
note() {
  gen "$tmp/$1.wav" synth "$3" sine "$2" sine "$(awk "BEGIN {print $2 * 2}")" remix 1-2 \
    fade q 0.004 "$3" "$(awk "BEGIN {print $3 * 0.85}")" gain "${4:--12}"
}

# drag: a soft upward blip as a finger takes the head
gen "$tmp/drag.wav" synth 0.13 sine 420-640 fade q 0.004 0.13 0.1 gain -10
ogg drag -12
# payout: one soft tick of the reel's ratchet per length of rope run out
gen "$tmp/payout.wav" synth 0.035 pinknoise sinc 900-2600 fade q 0.001 0.035 0.03 gain -6
ogg payout -15
# catch_hook: a bright, short metal clink (two partials that do not beat harshly)
gen "$tmp/catch_hook.wav" synth 0.32 sine 1180 sine 1770 sine 2950 remix 1v0.6,2v0.3,3v0.1 \
  fade l 0.002 0.32 0.3 gain -7
ogg catch_hook -8
# catch_lifebuoy: a round rubbery bloop
gen "$tmp/catch_lifebuoy.wav" synth 0.24 sine 330-190 sine 660-380 remix 1v0.8,2v0.2 \
  fade q 0.004 0.24 0.2 gain -6
ogg catch_lifebuoy -8
# reel (loop, 1 s): the reel's clicking hum; whole periods only, so it loops without a seam
gen "$tmp/reel.wav" synth 1.0 square 24 sine 140 sine 280 remix 1v0.35,2v0.45,3v0.2 \
  lowpass 1400 gain -14
ogg reel -15
# splash: a short wash of filtered noise with a soft attack
gen "$tmp/splash.wav" synth 0.55 pinknoise sinc 250-3500 fade q 0.006 0.55 0.48 gain -4
ogg splash -7
# tear: a snap (a brief bright crack over a low thump)
gen "$tmp/tear_crack.wav" synth 0.09 whitenoise sinc 1200-6000 fade l 0.001 0.09 0.085 gain -8
gen "$tmp/tear_thump.wav" synth 0.3 sine 110-55 fade l 0.002 0.3 0.28 gain -6
S -m "$tmp/tear_crack.wav" "$tmp/tear_thump.wav" "$tmp/tear.wav"
ogg tear -6
# shark_attack: two low, close notes, the alarm of a fin turning in
gen "$tmp/shark_a.wav" synth 0.3 sawtooth 82.4 lowpass 500 fade q 0.008 0.3 0.12 gain -3
gen "$tmp/shark_b.wav" synth 0.42 sawtooth 87.3 lowpass 500 fade q 0.008 0.42 0.3 gain -3
S "$tmp/shark_a.wav" "$tmp/shark_b.wav" "$tmp/shark_attack.wav"
ogg shark_attack -10
# bite: a dull crunch
gen "$tmp/bite_noise.wav" synth 0.22 brownnoise lowpass 1500 fade l 0.002 0.22 0.2 gain 2
gen "$tmp/bite_thump.wav" synth 0.25 sine 70-40 fade l 0.002 0.25 0.23 gain -6
S -m "$tmp/bite_noise.wav" "$tmp/bite_thump.wav" "$tmp/bite.wav"
ogg bite -6
# rescue: two rising chime notes (C6, E6)
note r1 1046.5 0.16 -14
note r2 1318.5 0.36 -14
S "$tmp/r1.wav" "$tmp/r2.wav" "$tmp/rescue.wav" reverb 20 50 40 gain -1
ogg rescue -8
# win: a bright rising arpeggio (C5 E5 G5 C6) that rings out
note w1 523.3 0.14 -13; note w2 659.3 0.14 -13; note w3 784.0 0.14 -13; note w4 1046.5 0.9 -12
S "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "$tmp/w4.wav" "$tmp/win.wav" reverb 30 50 60 gain -1
ogg win -7
# lose: a slow, gentle falling line (G4 F4 D4), not a buzzer
note l1 392.0 0.3 -12; note l2 349.2 0.3 -12; note l3 293.7 0.9 -12
S "$tmp/l1.wav" "$tmp/l2.wav" "$tmp/l3.wav" "$tmp/lose.wav" lowpass 2500 reverb 30 50 60 gain -1
ogg lose -8
# click: a tiny soft tap for a button
gen "$tmp/click.wav" synth 0.05 sine 950-700 fade q 0.002 0.05 0.04 gain -12
ogg click -15
# coin: a bright tick, played as the coins count up
gen "$tmp/coin.wav" synth 0.08 sine 1760 sine 2637 remix 1v0.6,2v0.4 fade l 0.001 0.08 0.075 gain -14
ogg coin -14

# Joins a rendered tail back onto the start: IN LOOP_SECONDS OUT (IN is longer than the loop;
# what is past the loop is mixed onto its beginning, so the end flows into the start).
wrap() {
  S "$1" "$tmp/head.wav" trim 0 "$2"
  S "$1" "$tmp/tail.wav" trim "$2"
  S -m "$tmp/head.wav" "$tmp/tail.wav" "$3"
}
# sea (loop, 8 s): low surf swelling twice; the last half second crossfades into the first
gen "$tmp/sea_raw.wav" synth 8.5 brownnoise lowpass 700 tremolo 0.25 60 gain -6
S "$tmp/sea_raw.wav" "$tmp/sea_in.wav" trim 0 0.5 fade t 0.5
S "$tmp/sea_raw.wav" "$tmp/sea_out.wav" trim 8 0.5 fade t 0 0.5 0.5
S -m "$tmp/sea_in.wav" "$tmp/sea_out.wav" "$tmp/sea_join.wav"
S "$tmp/sea_raw.wav" "$tmp/sea_body.wav" trim 0.5 7.5
S "$tmp/sea_join.wav" "$tmp/sea_body.wav" "$tmp/sea.wav"
ogg sea -19 1

# music (loop, 16 s at 60 bpm): a soft pad over Cmaj7 - Am7 - Fmaj7 - G6 with a slow plucked line
pad() {  # name seconds freqs...
  local name=$1 len=$2; shift 2
  local parts=() i=1 mix=""
  for f in "$@"; do
    parts+=(sine "$f"); mix+="${mix:+,}${i}v0.25"; i=$((i + 1))
  done
  gen "$tmp/$name.wav" synth "$len" "${parts[@]}" remix "$mix" tremolo 0.5 12 \
    fade q 0.6 "$len" 0.8 gain -14
}
pad p1 4 261.6 329.6 392.0 493.9
pad p2 4 220.0 261.6 329.6 392.0
pad p3 4 174.6 220.0 261.6 329.6
pad p4 4 196.0 246.9 293.7 329.6
S "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p3.wav" "$tmp/p4.wav" "$tmp/pads.wav"
pluck() { gen "$tmp/$1.wav" synth 1 pluck "$2" lowpass 2800 fade l 0.003 1 0.95 gain -20; }
i=0
for f in 659.3 784.0 523.3 659.3 440.0 523.3 659.3 587.3 523.3 440.0 349.2 440.0 493.9 587.3 392.0 0; do
  if [ "$f" = 0 ]; then gen "$tmp/m$i.wav" trim 0 1; else pluck "m$i" "$f"; fi
  i=$((i + 1))
done
S $(for j in $(seq 0 15); do echo "$tmp/m$j.wav"; done) "$tmp/melody.wav"
S -m "$tmp/pads.wav" "$tmp/melody.wav" "$tmp/music_dry.wav"
S "$tmp/music_dry.wav" "$tmp/music_wet.wav" reverb 40 50 80 pad 0 3
wrap "$tmp/music_wet.wav" 16 "$tmp/music.wav"
ogg music -11 0

printf '%-16s %8s %8s %8s %7s\n' sound seconds "peak dB" "RMS dB" bytes
for f in "$out"/*.ogg; do
  stats=$(sox "$f" -n stats 2>&1)
  printf '%-16s %8s %8s %8s %7s\n' "$(basename "$f" .ogg)" \
    "$(sox --i -D "$f")" \
    "$(awk '/Pk lev dB/ {print $4}' <<<"$stats")" \
    "$(awk '/RMS lev dB/ {print $4}' <<<"$stats")" \
    "$(stat -c %s "$f")"
done
echo "total: $(du -cb "$out"/*.ogg | tail -1 | cut -f1) bytes"
