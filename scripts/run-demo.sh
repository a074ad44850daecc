#!/usr/bin/env bash
# Renders the built-in demo through the plug-in: a few seconds of plucks, clicks and noise bursts go
# through a patch that makes both stages ring, and a picture compares input and output; the same
# again while a melody and then a chord progression play the stages; then every factory preset
# renders the same input into a picture of its own, listed on one index page.
# Usage: scripts/run-demo.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, out)
set -euo pipefail

build_dir=${1:-build}
out_dir=${2:-out}
render="$build_dir/tools/vellicor-render"
demo="$build_dir/tools/vellicor-demo"
screenshot="$build_dir/tools/vellicor-screenshot"
bank="$build_dir/tools/vellicor-bank"

for tool in "$render" "$demo" "$screenshot" "$bank"; do
  if [ ! -x "$tool" ]; then
    echo "run-demo: $tool is missing; build first (make build)" >&2
    exit 1
  fi
done

mkdir -p "$out_dir"
input="$out_dir/demo-input.wav"
output="$out_dir/demo-output.wav"
picture="$out_dir/demo-comparison.png"
editor_picture="$out_dir/demo-editor.png"
melody="$out_dir/demo-melody.mid"
melody_output="$out_dir/demo-melody-output.wav"
melody_picture="$out_dir/demo-melody-comparison.png"
chords="$out_dir/demo-chords.mid"
chords_output="$out_dir/demo-chords-output.wav"
chords_picture="$out_dir/demo-chords-comparison.png"
bank_dir="$out_dir/bank"

# The patch: a low comb with long feedback and some resonance, then eight stretched resonator modes
# an octave above it; LFO 1 sways the comb's fine tuning in half notes at the transport's tempo.
patch=(
  --set combFrequency=110 --set combFeedback=88 --set combDamping=30 --set combResonance=35
  --set combMix=70
  --set resFrequency=220 --set resDecay=2.5 --set resModes=5 --set resHarmonicity=12
  --set resBrightness=65 --set resMix=60
  --set masterMix=85 --set masterOutput=-10
  --set "lfo1Division=1/2" --set mod1Enabled=on --set "mod1Source=LFO 1"
  --set "mod1Destination=Comb Fine Tune" --set mod1Depth=40
)

"$demo" excitation "$input"
"$demo" melody "$melody"
"$demo" chords "$chords"
"$render" "$input" "$output" --tail 3 --tempo 120 "${patch[@]}"
"$demo" compare "$input" "$output" "$picture" \
  --title "Vellicor demo: comb 110 Hz (feedback 88 %) into 8 resonator modes at 220 Hz"

# The same input and patch again, with both stages playing the melody an octave down, gliding 60 ms
# from note to note.
"$render" "$input" "$melody_output" --tail 3 --tempo 120 --midi "$melody" "${patch[@]}" \
  --set combKeyTrack=on --set resKeyTrack=on --set keyGlide=60 --set keyTranspose=-12
"$demo" compare "$input" "$melody_output" "$melody_picture" \
  --title "Vellicor demo: the same patch with both stages playing a melody (key tracking, glide 60 ms)"

# Once more under a four-chord progression: every held note rings in its own group of resonator
# modes, while the comb plays the lowest note of each chord, both an octave down.
"$render" "$input" "$chords_output" --tail 3 --tempo 120 --midi "$chords" "${patch[@]}" \
  --set combKeyTrack=on --set resKeyTrack=on --set resChord=on --set keyPriority=Lowest \
  --set keyGlide=60 --set keyTranspose=-12
"$demo" compare "$input" "$chords_output" "$chords_picture" \
  --title "Vellicor demo: the same patch under a chord progression (Am F C G, resonator chord on)"

# The plug-in window with the same patch, after it has run with audio.
"$screenshot" "$editor_picture" "${patch[@]}"

# The factory presets, one picture each, for judging the bank by eye.
"$bank" "$bank_dir"

echo
echo "Demo written to $out_dir:"
echo "  input       $input"
echo "  output      $output"
echo "  comparison  $picture"
echo "  melody      $melody (MIDI) played through key tracking: $melody_output, $melody_picture"
echo "  chords      $chords (MIDI) played as chords by the resonator: $chords_output, $chords_picture"
echo "  editor      $editor_picture"
echo "  presets     $bank_dir/index.html (a picture of every factory preset)"
