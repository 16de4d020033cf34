#!/usr/bin/env bash
# Makes the spoken lines of levels 1 to 3 in assets/audio/voice/: mono, 22050 Hz, 16-bit PCM
# WAV (what src/platform/audio/WavFile reads), each trimmed of silence, levelled to -1 dBFS with
# 10 ms fades at both ends, and squeezed in tempo when needed so that no clip reaches 3 s.
#
# Needs: espeak-ng (the speech) and sox (trim, level, format). Debian packages "espeak-ng" and
# "sox": apt-get install espeak-ng sox. Neither install-deps nor CI runs this script: the clips
# are committed as assets, and the script is here to remake or change them. Re-running gives
# the same files (espeak-ng is deterministic, sox runs with -R).
#
# Voices, one per speaker (espeak-ng voice + variant, pitch 0-99, speed in words a minute):
#   sleepy character  en-us+m3, pitch 12, 118 wpm, softened by a low-pass: slow, low, drowsy
#   parent            en-gb+f3, pitch 62, 168 wpm: bright and hurried
#   teacher           en-gb-x-rp+f4, pitch 48, 150 wpm: clipped and strict
#   lifeguard         en-us+m7, pitch 44, 178 wpm, louder: a call across the pool
# The character's snore ("Zzz...") is spoken as a long buzzed z, not spelled out.
set -euo pipefail

missing=()
command -v espeak-ng >/dev/null 2>&1 || missing+=("espeak-ng (package espeak-ng)")
if ! command -v sox >/dev/null 2>&1 || ! command -v soxi >/dev/null 2>&1; then
  missing+=("sox and soxi (package sox)")
fi
if ((${#missing[@]})); then
  printf 'make-voices.sh: missing %s\n' "${missing[@]}" >&2
  echo "install them with: apt-get install espeak-ng sox" >&2
  exit 1
fi

OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/audio/voice"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)
MAX_SECONDS=2.9

# speaker NAME: the espeak-ng arguments and the extra sox effects of one speaker.
speaker() {
  case "$1" in
    sleepy) ESPEAK=(-v en-us+m3 -p 12 -s 118 -a 120 -g 2) EFFECTS=(lowpass 3200) ;;
    parent) ESPEAK=(-v en-gb+f3 -p 62 -s 168 -a 130) EFFECTS=() ;;
    teacher) ESPEAK=(-v en-gb-x-rp+f4 -p 48 -s 150 -a 130) EFFECTS=() ;;
    lifeguard) ESPEAK=(-v en-us+m7 -p 44 -s 178 -a 150) EFFECTS=(highpass 120) ;;
    *)
      echo "make-voices.sh: unknown speaker '$1'" >&2
      exit 1
      ;;
  esac
}

# say FILE SPEAKER TEXT: speaks TEXT (the line exactly as the game shows it) into OUT/FILE.
say() {
  local file="$1" who="$2" text="$3"
  speaker "$who"
  local spoken="${text//Zzz.../[[z:z:z:]]...}"
  espeak-ng "${ESPEAK[@]}" -w "$TMP/raw.wav" "$spoken"
  # Trim the silence at both ends (reverse, trim the front, reverse back).
  sox -R "$TMP/raw.wav" "${FORMAT[@]}" "$TMP/trim.wav" \
    silence 1 0.02 0.4% reverse silence 1 0.02 0.4% reverse ${EFFECTS[@]+"${EFFECTS[@]}"}
  local length tempo
  length="$(soxi -D "$TMP/trim.wav")"
  tempo="$(awk -v d="$length" -v m="$MAX_SECONDS" 'BEGIN { print (d > m) ? d / m : 1 }')"
  sox -R "$TMP/trim.wav" "${FORMAT[@]}" "$OUT/$file" tempo -s "$tempo" \
    fade t 0.01 0 0.01 norm -1
  echo "$OUT/$file: $(soxi -D "$OUT/$file") s  ($who: \"$text\")"
}

say level1_path.wav sleepy "Zzz... where's my pillow?"
say level1_other.wav parent "Wake up, sleepyhead! The bus is coming!"
say level1_reply.wav sleepy "Five more minutes..."
say level1_end.wav sleepy "Made it... zzz."
say level2_path.wav sleepy "Zzz... is it Saturday?"
say level2_other.wav teacher "No napping in the hallway!"
say level2_reply.wav sleepy "I'm not napping. I'm resting my eyes."
say level2_end.wav sleepy "Home, sweet bed."
say level3_path.wav sleepy "Zzz... I smell chlorine."
say level3_other.wav lifeguard "No sleepwalking by the pool!"
say level3_reply.wav sleepy "Who's walking? I'm sleeping."
say level3_end.wav sleepy "What a lovely swim."
