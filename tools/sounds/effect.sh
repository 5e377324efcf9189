#!/usr/bin/env bash
# effect.sh OUTPUT RECIPE [WORDS...]: makes one of the game's sound effects with sox (and
# espeak-ng for the men's voices) as a 22050 Hz mono WAVE file. Every sound is laid over the
# sea and the wind of an open deck, so nothing sounds as if it came from a machine. The same
# recipe always makes the same sound: sox runs in its repeatable mode (-R, fixed noise seeds).
set -euo pipefail
out="$1" recipe="$2"
shift 2
words="$*"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate=(-r 22050 -c 1 -b 16)

# noise NAME LENGTH KIND [EFFECTS...]: a noise of a fixed seed
noise() {
  local name="$1" len="$2" kind="$3"
  shift 3
  sox -V1 -R -n "${rate[@]}" "$work/$name.wav" synth "$len" "$kind" gain -8 "$@"
}
# tone NAME LENGTH SOUND [EFFECTS...]: a synthesised tone, SOUND as sox's synth takes it
tone() {
  local name="$1" len="$2" sound="$3"
  shift 3
  # shellcheck disable=SC2086
  sox -V1 -R -n "${rate[@]}" "$work/$name.wav" synth "$len" $sound "$@"
}
# mix OUT IN[@DELAY[@VOLUME]]...: the inputs laid over one another, each from its delay
mix() {
  local name="$1"
  shift
  local inputs=()
  for sound in "$@"; do
    IFS=@ read -r file delay volume <<<"$sound"
    sox -V1 -R "$work/$file.wav" "$work/.$file-$delay.wav" pad "${delay:-0}" vol "${volume:-1}"
    inputs+=("$work/.$file-$delay.wav")
  done
  if [ ${#inputs[@]} -eq 1 ]; then cp "${inputs[0]}" "$work/$name.wav"; else sox -V1 -R -m "${inputs[@]}" "$work/$name.wav"; fi
}
# sea NAME LENGTH: the swell along the hull and the wind in the rigging
sea() {
  noise "$1-swell" "$2" brownnoise lowpass 380 tremolo 0.35 60 vol 0.5
  noise "$1-wind" "$2" pinknoise bandpass 900 1200 tremolo 0.2 40 vol 0.12
  mix "$1" "$1-swell" "$1-wind"
}
# boom NAME LENGTH BRIGHTNESS: one gun: the crack, the roar of the powder and the thump
boom() {
  local name="$1" len="$2" bright="$3"
  noise "$name-crack" 0.25 whitenoise highpass 900 fade l 0.002 0.25 0.24 vol 0.5
  noise "$name-roar" "$len" brownnoise lowpass "$bright" fade l 0.004 "$len" "$(sum "$len" -0.05)" overdrive 14 vol 0.9
  tone "$name-thump" 0.7 "sine 70-28" fade l 0.003 0.7 0.65
  mix "$name" "$name-crack" "$name-roar" "$name-thump"
}
# voice NAME: the words called out by a man on deck, a little rough from shouting
voice() {
  local name="$1" text="$2" variant="${3:-m3}" pitch="${4:-38}"
  espeak-ng -v "en-gb+$variant" -s 150 -p "$pitch" -a 190 -g 2 -w "$work/$name-raw.wav" "$text"
  sox -V1 -R "$work/$name-raw.wav" "${rate[@]}" "$work/$name.wav" gain -8 pitch -150 overdrive 6 highpass 180 lowpass 3600 \
      reverb 22 60 40 norm -3
}
# pipe NAME: the boatswain's call before an order: up, a warbling hold, and down
pipe() {
  local name="$1"
  tone "$name-up" 0.22 "sine 1500-2350" fade q 0.01 -0 0.008
  tone "$name-hold" 0.55 "sine 2350" tremolo 17 45 fade q 0.008 -0 0.008
  tone "$name-down" 0.28 "sine 2350-1650" fade q 0.008 -0 0.03
  sox -V1 -R "$work/$name-up.wav" "$work/$name-hold.wav" "$work/$name-down.wav" "$work/$name-dry.wav"
  noise "$name-breath" 1.05 pinknoise highpass 2500 vol 0.05
  mix "$name-both" "$name-dry@0@0.45" "$name-breath"
  sox -V1 -R "$work/$name-both.wav" "$work/$name.wav" fade q 0.02 -0 0.05 reverb 30 50 50
}
length() { soxi -D "$work/$1.wav"; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

case "$recipe" in
  cannon)  # large or small: a long gun's deep roar or a carronade's sharper bark
    if [ "$words" = "small" ]; then boom gun 1.4 1300; else boom gun 2.6 420; fi
    sea bed "$(length gun)"
    mix final gun@0.02 bed@0@0.25
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 45 50 90 norm -1
    ;;
  broadside)  # a ripple of guns down the side, the nearest loudest
    boom g1 2.6 420; boom g2 2.4 500; boom g3 2.8 380
    mix guns g1@0.02@1 g2@0.31@0.85 g3@0.55@0.8 g1@0.9@0.7 g2@1.22@0.6 g3@1.5@0.5 g1@1.83@0.45
    sea bed "$(length guns)"
    mix final guns bed@0@0.2
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 55 50 100 norm -1
    ;;
  explosion)  # a magazine going up: a long roar, crackling timbers, falling debris
    noise roar 4.5 brownnoise lowpass 650 fade l 0.01 4.5 4.3 overdrive 24
    noise crackle 3.5 whitenoise highpass 1800 tremolo 23 100 fade t 0.2 3.5 2.5 vol 0.25
    tone thump 1.2 "sine 55-18" fade l 0.005 1.2 1.1
    noise debris 2.0 pinknoise highpass 1200 tremolo 9 90 fade t 0.3 2.0 1.2 vol 0.2
    mix blast roar thump crackle@0.15 debris@1.6
    sea bed "$(length blast)"
    mix final blast bed@0@0.2
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 60 40 100 norm -1
    ;;
  splash)  # a ball striking the water short of the ship: the strike, the column, the spray falling back
    tone strike 0.14 "sine 380-60" fade l 0.002 0.14 0.12
    noise column 1.5 whitenoise bandpass 1400 2200 fade l 0.02 1.5 1.3
    noise spray 1.2 pinknoise highpass 2800 tremolo 13 80 fade t 0.1 1.2 0.9 vol 0.35
    mix water strike column spray@0.5
    sea bed "$(length water)"
    mix final water bed@0@0.3
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 30 50 60 norm -1
    ;;
  melee)  # boarders at work: cutlasses ringing, pistols, and the men's cry
    for i in 1 2 3; do
      tone "clash$i" 0.45 "sine $((1700 + 190 * i)) sine mix $((2500 + 230 * i)) sine mix $((3600 + 170 * i)) sine mix $((4900 + 300 * i))" \
           fade l 0.001 0.45 0.43 vol 0.5
    done
    noise shot 0.3 whitenoise highpass 400 fade l 0.001 0.3 0.28 overdrive 10 vol 0.8
    voice cry1 "$words" m3 40
    voice cry2 "$words" m7 28
    voice cry3 "$words" m1 52
    mix crowd cry1 cry2@0.12@0.8 cry3@0.23@0.7
    mix fight clash1@0 clash2@0.31 shot@0.55 clash3@0.72 clash1@1.05@0.8 clash2@1.28@0.7 shot@1.6@0.6 clash3@1.9@0.6 crowd@0.4@0.9
    sea bed "$(length fight)"
    mix final fight bed@0@0.25
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 35 50 70 norm -1
    ;;
  sails)  # canvas shaken out and flogging before it fills, and the blocks creaking
    noise canvas 2.4 whitenoise bandpass 500 900 tremolo 7 90 fade t 0.1 2.4 0.8
    tone creak 0.5 "sawtooth 190-240" tremolo 28 70 lowpass 1500 fade q 0.05 0.5 0.2 vol 0.15
    mix work canvas creak@0.3 creak@1.5@0.8
    sea bed "$(length work)"
    mix final work bed@0@0.3
    sox -V1 -R "$work/final.wav" "$work/done.wav" reverb 25 50 60 norm -1
    ;;
  order)  # an order called out, or answered, on the quarterdeck
    voice call "$words"
    sea bed "$(sum "$(length call)" 0.3)"
    mix final call@0.1 bed@0@0.3
    sox -V1 -R "$work/final.wav" "$work/done.wav" norm -1
    ;;
  piped)  # the boatswain pipes, then the order is called
    pipe call
    voice words "$words"
    mix both call words@1.0
    sea bed "$(sum "$(length both)" 0.3)"
    mix final both@0.1 bed@0@0.3
    sox -V1 -R "$work/final.wav" "$work/done.wav" norm -1
    ;;
  *)
    echo "effect.sh: no recipe \"$recipe\"" >&2
    exit 1
    ;;
esac
sox -V1 -R "$work/done.wav" "${rate[@]}" "$out.tmp.wav"
mv -f "$out.tmp.wav" "$out"
