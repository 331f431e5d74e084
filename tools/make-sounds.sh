#!/usr/bin/env bash
# Makes the game's sound clips with sox into resources/sound/ as mono 44.1 kHz
# Ogg Vorbis. Every sox call runs with -R (repeatable random numbers), so the
# plucked notes and the wood knock come out the same and a rerun writes the
# same bytes.
#
#   move      a short wooden knock when a released block settles
#   click     a soft tick for buttons
#   sound1    a soft rising "bloop" for the main menu's buttons and toggles
#   complete  a quick rising three-note chime when a level is solved
#   win       a longer arpeggio ending on a ringing major chord
#   bgmusic   a calm 24 s loop in C major (C Am F G C Am Dm G7) with a soft pad,
#             plucked arpeggios, a bass and a few bell notes; its tail is folded
#             back onto its start so it loops without a seam
#
# Usage: tools/make-sounds.sh [output folder]   (default resources/sound)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-resources/sound}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
sox=(sox -R -V1)
gen=("${sox[@]}" -n -r "$rate" -c 1 -b 32 -e floating-point)

hz() { awk -v m="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12) }'; }

# A bell-like note: fundamental, a softer octave and a faint, quickly fading
# inharmonic partial, all with a percussive decay.
bell() {  # file midi length
  local f; f=$(hz "$2")
  local f2 f3
  f2=$(awk -v f="$f" 'BEGIN { print f * 2 }')
  f3=$(awk -v f="$f" 'BEGIN { print f * 3.01 }')
  "${gen[@]}" "$work/b1.wav" synth "$3" sine "$f" fade l 0 "$3" "$3"
  "${gen[@]}" "$work/b2.wav" synth "$3" sine "$f2" fade l 0 "$3" "$3"
  "${gen[@]}" "$work/b3.wav" synth 0.25 sine "$f3" fade l 0 0.25 0.25
  # A short rounded attack keeps the onset free of clicks.
  "${sox[@]}" -m -v 0.6 "$work/b1.wav" -v 0.25 "$work/b2.wav" -v 0.08 "$work/b3.wav" "$1" fade h 0.006
}

# Mixes placed notes: arguments are pairs of "file start-seconds volume".
place() {  # output file start volume [file start volume ...]
  local output=$1; shift
  local inputs=()
  while (($#)); do
    inputs+=(-v "$3" "|sox -R -V1 $1 -p pad $2")
    shift 3
  done
  "${sox[@]}" -m "${inputs[@]}" -b 32 -e floating-point "$output"
}

encode() {  # input name quality effects...
  local input=$1 name=$2 quality=$3; shift 3
  "${sox[@]}" "$input" -C "$quality" "$out/$name.ogg" "$@"
}

# --- effects -------------------------------------------------------------

# Wooden knock: two damped, slightly falling resonances and a tiny low thump.
"${gen[@]}" "$work/k1.wav" synth 0.11 sine 780/600 fade l 0.001 0.11 0.109
"${gen[@]}" "$work/k2.wav" synth 0.05 sine 1930/1700 fade l 0.0005 0.05 0.0495
"${gen[@]}" "$work/k3.wav" synth 0.07 sine 190/150 fade l 0.002 0.07 0.068
"${sox[@]}" -m -v 0.55 "$work/k1.wav" -v 0.25 "$work/k2.wav" -v 0.35 "$work/k3.wav" "$work/move.wav"
encode "$work/move.wav" move 4 lowpass 4000 gain -n -5

# Soft tick.
"${gen[@]}" "$work/c1.wav" synth 0.035 sine 2100/1300 fade l 0.0005 0.035 0.0345
"${gen[@]}" "$work/c2.wav" synth 0.03 triangle 900/700 fade l 0.001 0.03 0.029
"${sox[@]}" -m -v 0.5 "$work/c1.wav" -v 0.3 "$work/c2.wav" "$work/click.wav"
encode "$work/click.wav" click 4 lowpass 5000 gain -n -8

# Bloop: a sine gliding up a fifth with a quiet octave above.
"${gen[@]}" "$work/s1.wav" synth 0.12 sine 520/780 fade h 0.004 0.12 0.09
"${gen[@]}" "$work/s2.wav" synth 0.12 sine 1040/1560 fade h 0.004 0.12 0.1
"${sox[@]}" -m -v 0.6 "$work/s1.wav" -v 0.15 "$work/s2.wav" "$work/sound1.wav"
encode "$work/sound1.wav" sound1 4 lowpass 6000 gain -n -7

# Complete: C5 E5 G5 rising quickly.
bell "$work/n72.wav" 72 0.7
bell "$work/n76.wav" 76 0.7
bell "$work/n79.wav" 79 0.9
place "$work/complete.wav" "$work/n72.wav" 0 0.5 "$work/n76.wav" 0.09 0.5 "$work/n79.wav" 0.18 0.5
encode "$work/complete.wav" complete 4 pad 0 0.3 reverb 35 50 60 gain -n -4

# Win: C5 E5 G5 C6 E6 then the chord ringing out.
bell "$work/w84.wav" 84 0.8
bell "$work/w88.wav" 88 0.8
bell "$work/l72.wav" 72 1.6
bell "$work/l76.wav" 76 1.6
bell "$work/l79.wav" 79 1.6
bell "$work/l84.wav" 84 1.6
place "$work/win.wav" \
  "$work/n72.wav" 0 0.45 "$work/n76.wav" 0.1 0.45 "$work/n79.wav" 0.2 0.45 \
  "$work/w84.wav" 0.3 0.45 "$work/w88.wav" 0.4 0.4 \
  "$work/l72.wav" 0.6 0.3 "$work/l76.wav" 0.6 0.3 "$work/l79.wav" 0.6 0.3 "$work/l84.wav" 0.6 0.3
encode "$work/win.wav" win 4 pad 0 0.4 reverb 45 50 70 gain -n -3

# --- music loop ----------------------------------------------------------

beat=0.75           # 80 beats a minute
bar=3               # four beats
bars=8
length=$((bar * bars))
tail=5              # pad release and reverb beyond the loop end, folded back

# Per bar: pad voicing, bass, arpeggio (played on eighths 0 2 3 4 6) and two
# bell notes on beats 1 and 3.
pads=("55 60 64" "57 60 64" "57 60 65" "55 59 62" "55 60 64" "57 60 64" "57 62 65" "55 59 62 65")
basses=(48 45 41 43 48 45 50 43)
arps=("60 67 72 76 67" "57 64 69 72 64" "53 60 65 69 60" "55 62 67 71 62"
      "60 67 72 76 67" "57 64 69 72 64" "50 57 62 65 57" "55 62 65 71 62")
melody=("76 72" "76 69" "77 72" "74 71" "79 76" "81 76" "77 74" "71 74")
arpSlots=(0 2 3 4 6)

padNote() {  # file midi
  local f; f=$(hz "$2")
  local detuned; detuned=$(awk -v f="$f" 'BEGIN { print f * 1.004 }')
  "${gen[@]}" "$work/p1.wav" synth 3.9 sine "$f"
  "${gen[@]}" "$work/p2.wav" synth 3.9 triangle "$detuned"
  "${sox[@]}" -m -v 0.6 "$work/p1.wav" -v 0.25 "$work/p2.wav" "$1" lowpass 1200 fade h 1.0 3.9 1.6
}
pluckNote() {  # file midi
  "${gen[@]}" "$1" synth 1.6 pluck "$(hz "$2")" lowpass 2600 fade l 0.002 1.6 1.2
}
bassNote() {  # file midi
  local f; f=$(hz "$2")
  local f2; f2=$(awk -v f="$f" 'BEGIN { print f * 2 }')
  "${gen[@]}" "$work/q1.wav" synth 2.9 sine "$f"
  "${gen[@]}" "$work/q2.wav" synth 2.9 sine "$f2"
  "${sox[@]}" -m -v 0.7 "$work/q1.wav" -v 0.2 "$work/q2.wav" "$1" fade h 0.03 2.9 1.8
}

layers=()
for ((i = 0; i < bars; i++)); do
  start=$((i * bar))
  notes=()
  for m in ${pads[i]}; do
    [ -f "$work/pad$m.wav" ] || padNote "$work/pad$m.wav" "$m"
    notes+=("$work/pad$m.wav" 0 0.16)
  done
  [ -f "$work/bass${basses[i]}.wav" ] || bassNote "$work/bass${basses[i]}.wav" "${basses[i]}"
  notes+=("$work/bass${basses[i]}.wav" 0 0.3)
  j=0
  for m in ${arps[i]}; do
    [ -f "$work/pluck$m.wav" ] || pluckNote "$work/pluck$m.wav" "$m"
    at=$(awk -v s="${arpSlots[j]}" -v b="$beat" 'BEGIN { print s * b / 2 }')
    notes+=("$work/pluck$m.wav" "$at" 0.22)
    j=$((j + 1))
  done
  j=0
  for m in ${melody[i]}; do
    [ -f "$work/bell$m.wav" ] || bell "$work/bell$m.wav" "$m" 2.2
    notes+=("$work/bell$m.wav" "$(awk -v k="$j" -v b="$beat" 'BEGIN { print k * 2 * b }')" 0.2)
    j=$((j + 1))
  done
  place "$work/bar$i.wav" "${notes[@]}"
  layers+=("$work/bar$i.wav" "$start" 1)
done
place "$work/song.wav" "${layers[@]}"

# Lengthen to loop + tail, add the room, then fold the tail onto the start:
# the loop then sounds as if it had always been playing.
"${sox[@]}" "$work/song.wav" "$work/room.wav" pad 0 "$tail" trim 0 $((length + tail)) \
  lowpass 3200 reverb 50 60 80 gain -n -6
"${sox[@]}" "$work/room.wav" "$work/head.wav" trim 0 "$length"
"${sox[@]}" "$work/room.wav" "$work/tail.wav" trim "$length"
"${sox[@]}" -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/loop.wav"
encode "$work/loop.wav" bgmusic 1 gain -n -9

ls -l "$out"
