#!/usr/bin/env bash
# Makes the game's short sound effects in assets/audio/ (mono, 22050 Hz, 16-bit PCM WAV).
# Needs: sox (Debian package "sox"; install with: sudo apt-get install sox).
# Re-running gives the same files: sox -R makes its noise repeatable.
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds.sh needs sox: sudo apt-get install sox" >&2
  exit 1
fi

OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/audio"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)

# synth NAME SECONDS SOX-EFFECTS...: one synthesised piece into the temp folder.
synth() {
  local name="$1"
  shift
  sox -R -n "${FORMAT[@]}" "$TMP/$name.wav" synth "$@"
}

# finish NAME PIECES...: joins the pieces, levels them to -3 dBFS and writes assets/audio/NAME.wav.
finish() {
  local name="$1"
  shift
  sox -R "$@" "${FORMAT[@]}" "$OUT/$name.wav" gain -n -3
  echo "$OUT/$name.wav: $(soxi -D "$OUT/$name.wav") s"
}

# pop: a quick rising blip.
synth pop 0.09 sine 500:1400 fade q 0.005 0.09 0.06
finish pop "$TMP/pop.wav"

# whoosh: a swell of band-passed noise.
synth whoosh 0.45 pinknoise band 1400 900 fade h 0.2 0.45 0.25
finish whoosh "$TMP/whoosh.wav"

# snore: a slow, rumbling breath in.
synth snore 1.4 brownnoise lowpass 350 tremolo 1.2 80 fade h 0.4 1.4 0.5
finish snore "$TMP/snore.wav"

# coin: two bright notes, B5 then E6.
synth coin1 0.07 square 988 fade 0 0.07 0.01
synth coin2 0.3 square 1319 fade 0 0.3 0.27
finish coin "$TMP/coin1.wav" "$TMP/coin2.wav"

# win: a major arpeggio C5 E5 G5 and a held C6.
synth win1 0.12 triangle 523.25 fade 0 0.12 0.03
synth win2 0.12 triangle 659.25 fade 0 0.12 0.03
synth win3 0.12 triangle 783.99 fade 0 0.12 0.03
synth win4 0.5 triangle 1046.5 fade 0 0.5 0.4
finish win "$TMP/win1.wav" "$TMP/win2.wav" "$TMP/win3.wav" "$TMP/win4.wav"

# tap: a tiny click.
synth tap 0.03 sine 1800 fade 0 0.03 0.025
finish tap "$TMP/tap.wav"

# thud: a dull low knock that falls in pitch.
synth thud 0.25 sine 110:45 fade 0 0.25 0.22
finish thud "$TMP/thud.wav"

# grab: a short soft pluck that rises, as a hand closes.
synth grab 0.12 sine 320:720 fade q 0.005 0.12 0.08
finish grab "$TMP/grab.wav"

# letgo: the grab turned round, falling and quieter.
synth letgo 0.14 sine 640:260 fade q 0.005 0.14 0.1 vol 0.7
finish letgo "$TMP/letgo.wav"

# hit: a knock of low noise over a falling thump.
synth hit1 0.18 brownnoise lowpass 900 fade 0 0.18 0.16
synth hit2 0.18 sine 160:60 fade 0 0.18 0.16
sox -m "$TMP/hit1.wav" "$TMP/hit2.wav" "$TMP/hit.wav"
finish hit "$TMP/hit.wav"

# throw: a quick swish of high noise that sweeps up.
synth throw 0.25 whitenoise band 2600 1800 fade h 0.05 0.25 0.15
finish throw "$TMP/throw.wav"

# lose: a falling minor third, G4 to E4, then a low held D4.
synth lose1 0.2 triangle 392 fade 0 0.2 0.05
synth lose2 0.2 triangle 329.63 fade 0 0.2 0.05
synth lose3 0.6 triangle 293.66 fade 0 0.6 0.5
finish lose "$TMP/lose1.wav" "$TMP/lose2.wav" "$TMP/lose3.wav"

# button: a crisp two-tone tick.
synth button1 0.025 square 1200 fade 0 0.025 0.01
synth button2 0.04 sine 900 fade 0 0.04 0.035
finish button "$TMP/button1.wav" "$TMP/button2.wav"
