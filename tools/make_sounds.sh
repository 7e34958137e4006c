#!/usr/bin/env bash
# Makes the game's sounds in content/audio/ with our own synthesiser. Build it first:
#   cmake --build BUILD --target quill_synth;  then: tools/make_sounds.sh BUILD
# The noise layers are seeded, so running this again writes the same files.
set -euo pipefail
synth="${1:-build-test}/tools/quill_synth"
out="$(cd "$(dirname "$0")/.." && pwd)/content/audio"
if [[ ! -x "$synth" ]]; then
    echo "make_sounds: no $synth; build the quill_synth target first" >&2
    exit 2
fi
mkdir -p "$out"

# Seconds as text, for layer times computed in the loops below.
num() { awk "BEGIN { printf \"%.3f\", $1 }"; }

# Footsteps on old tiles: the tile's click, the heel's dull body, a low thump and some grit.
# Each step differs in pitch, brightness and noise so that a walk does not sound looped.
step() {
    local file=$1 seed=$2 click=$3 body=$4 thump=$5 grit=$6
    "$synth" "$out/$file" --rate 22050 --seconds 0.32 --seed "$seed" \
        "noise,dur=0.06,decay=70,lowpass=$click,gain=0.55,attack=0.001,release=0.01" \
        "noise,dur=0.2,decay=24,lowpass=$body,gain=0.8,attack=0.003" \
        "sine,freq=$thump,to=$(num "$thump * 0.6"),dur=0.14,decay=32,gain=0.45,attack=0.002" \
        "noise,at=$grit,dur=0.05,decay=55,lowpass=5200,gain=0.12,attack=0.002"
}
step step1.wav 11 2600 520 96 0.035
step step2.wav 23 2300 470 88 0.05
step step3.wav 37 2900 560 102 0.028
step step4.wav 41 2450 500 92 0.042

# One heartbeat, "lub-dub": two low thumps, the second softer; the player repeats it.
"$synth" "$out/heartbeat.wav" --rate 22050 --seconds 0.7 --seed 5 \
    "sine,freq=62,to=38,dur=0.2,decay=16,gain=0.9,attack=0.004" \
    "noise,dur=0.1,decay=40,lowpass=180,gain=0.5,attack=0.004" \
    "sine,freq=56,to=36,at=0.24,dur=0.2,decay=18,gain=0.65,attack=0.004" \
    "noise,at=0.24,dur=0.09,decay=45,lowpass=160,gain=0.35,attack=0.004"

# The start screen's music: a slow dark drone of 32 s. The sustained voices hold a whole
# number of periods over the length, so the loop point does not click; swells come and go.
drone=(
    "sine,freq=55,dur=32,gain=0.28,attack=0,release=0"
    "sine,freq=82.5,dur=32,gain=0.14,attack=0,release=0"
    "sine,freq=110.25,dur=32,gain=0.07,attack=0,release=0"
    "saw,freq=55,dur=32,gain=0.08,lowpass=160,attack=0,release=0"
    "noise,dur=32,gain=0.05,lowpass=220,attack=1.5,release=1.5"
    "sine,freq=58.25,at=4,dur=10,gain=0.12,attack=4,release=5"
    "sine,freq=164.75,at=9,dur=9,gain=0.05,attack=4,release=4"
    "triangle,freq=130.75,at=15,dur=12,gain=0.05,attack=5,release=6"
    "sine,freq=77.75,at=20,dur=10,gain=0.1,attack=4,release=5"
    "sine,freq=220.5,at=24,dur=6,gain=0.025,attack=3,release=3"
)
"$synth" "$out/music_theme.ogg" --rate 22050 --quality 0.0 --seconds 32 --seed 7 "${drone[@]}"

# Marsh at night, 24 s: wind over reeds, frogs croaking now and then, a far cricket.
marsh=(
    "noise,dur=24,gain=0.22,lowpass=320,attack=1,release=1"
    "noise,dur=24,gain=0.05,lowpass=1400,attack=1,release=1"
)
for t in 1.2 1.55 5.8 6.1 6.4 11.3 14.9 15.3 19.6 20.0 22.1; do
    marsh+=("saw,freq=190,to=135,at=$t,dur=0.16,decay=12,lowpass=700,gain=0.22,attack=0.01")
done
for t in 3.4 9.2 17.5; do
    marsh+=("square,freq=95,to=80,at=$t,dur=0.3,decay=8,lowpass=400,gain=0.14,attack=0.02")
done
for burst in 2.0 8.5 13.0 18.2; do
    for k in 0 1 2 3 4 5; do
        marsh+=("sine,freq=4300,at=$(num "$burst + $k * 0.07"),dur=0.035,gain=0.03,attack=0.005,release=0.015")
    done
done
"$synth" "$out/ambience.ogg" --rate 22050 --quality 0.0 --seconds 24 --seed 13 "${marsh[@]}"

# A solved puzzle: three rising chime notes with a soft octave above.
"$synth" "$out/solved.wav" --rate 22050 --seconds 1.3 \
    "sine,freq=523.25,dur=0.9,decay=4,gain=0.35,attack=0.005" \
    "sine,freq=659.25,at=0.12,dur=0.9,decay=4,gain=0.32,attack=0.005" \
    "sine,freq=783.99,at=0.24,dur=1.0,decay=3.5,gain=0.32,attack=0.005" \
    "triangle,freq=1567.98,at=0.24,dur=0.8,decay=5,gain=0.08,attack=0.01"

# A tap on a button: a short, dry click.
"$synth" "$out/ui_tap.wav" --rate 22050 --seconds 0.06 --seed 3 \
    "sine,freq=1800,to=1200,dur=0.04,decay=110,gain=0.5,attack=0.001,release=0.005" \
    "noise,dur=0.012,decay=200,lowpass=6000,gain=0.2,attack=0.001,release=0.004"

# The locks. A keypad key: a short plastic tick with a hollow knock under it.
"$synth" "$out/key_click.wav" --rate 22050 --seconds 0.08 --seed 19 \
    "square,freq=2400,to=1900,dur=0.025,decay=140,lowpass=5000,gain=0.22,attack=0.001,release=0.005" \
    "sine,freq=420,to=300,dur=0.05,decay=70,gain=0.35,attack=0.001,release=0.01" \
    "noise,dur=0.015,decay=220,lowpass=7000,gain=0.15,attack=0.001,release=0.004"

# A code accepted: a bolt drawn back, then two bright beeps a fifth apart.
"$synth" "$out/code_correct.wav" --rate 22050 --seconds 0.55 --seed 29 \
    "noise,dur=0.07,decay=45,lowpass=1800,gain=0.45,attack=0.002" \
    "sine,freq=130,to=90,dur=0.09,decay=35,gain=0.4,attack=0.002" \
    "sine,freq=1046.5,at=0.12,dur=0.12,decay=14,gain=0.32,attack=0.004" \
    "sine,freq=1568,at=0.25,dur=0.28,decay=9,gain=0.3,attack=0.004"

# A code refused: one low buzzing double beep.
"$synth" "$out/code_wrong.wav" --rate 22050 --seconds 0.45 \
    "square,freq=180,dur=0.14,lowpass=1200,gain=0.45,attack=0.004,release=0.02" \
    "square,freq=170,at=0.19,dur=0.2,lowpass=1200,gain=0.45,attack=0.004,release=0.04"

# A dial or cylinder turned one notch: a metal detent snapping into place.
"$synth" "$out/dial.wav" --rate 22050 --seconds 0.12 --seed 31 \
    "noise,dur=0.03,decay=120,lowpass=4200,gain=0.5,attack=0.001,release=0.008" \
    "triangle,freq=1900,to=1500,dur=0.04,decay=90,gain=0.18,attack=0.001,release=0.01" \
    "sine,freq=260,dur=0.06,decay=60,gain=0.25,attack=0.001,release=0.01"

# One ratchet tooth of the crank: drier and shorter than the dial, so fast cranking stays clear.
"$synth" "$out/ratchet.wav" --rate 22050 --seconds 0.05 --seed 37 \
    "noise,dur=0.018,decay=200,lowpass=6000,gain=0.45,attack=0.001,release=0.004" \
    "square,freq=3100,to=2600,dur=0.012,decay=260,lowpass=6500,gain=0.1,attack=0.001,release=0.003"

# A full turn of the crank: one note of an old music box, slightly out of tune.
"$synth" "$out/full_turn.wav" --rate 22050 --seconds 0.9 \
    "sine,freq=1318.5,dur=0.8,decay=6,gain=0.3,attack=0.002" \
    "sine,freq=2644,dur=0.4,decay=12,gain=0.08,attack=0.002" \
    "triangle,freq=3960,dur=0.15,decay=30,gain=0.03,attack=0.002"

# A wrong crank combination: a toy's sour honk falling away.
"$synth" "$out/error.wav" --rate 22050 --seconds 0.6 \
    "saw,freq=233,to=175,dur=0.45,lowpass=900,gain=0.25,attack=0.01,release=0.1" \
    "saw,freq=246.9,to=185,dur=0.45,lowpass=900,gain=0.18,attack=0.01,release=0.1"

# The alert banner: two soft tones, the second higher.
"$synth" "$out/alert.wav" --rate 22050 --seconds 0.6 \
    "sine,freq=880,dur=0.18,decay=10,gain=0.4,attack=0.005" \
    "sine,freq=1174.66,at=0.16,dur=0.4,decay=7,gain=0.4,attack=0.005" \
    "triangle,freq=1760,at=0.16,dur=0.3,decay=12,gain=0.06,attack=0.005"

# The phone's notification: a bright two-note chirp, quick enough not to mask speech.
"$synth" "$out/notify.wav" --rate 22050 --seconds 0.42 \
    "sine,freq=1318.51,dur=0.09,decay=18,gain=0.38,attack=0.003" \
    "sine,freq=1975.53,at=0.085,dur=0.3,decay=11,gain=0.34,attack=0.003" \
    "triangle,freq=3951.07,at=0.085,dur=0.12,decay=30,gain=0.04,attack=0.003"

# A message arriving in the chat being read: one soft, round drop.
"$synth" "$out/message.wav" --rate 22050 --seconds 0.2 \
    "sine,freq=740,to=1110,dur=0.12,decay=22,gain=0.4,attack=0.004" \
    "triangle,freq=1480,to=2220,dur=0.06,decay=40,gain=0.05,attack=0.004"

# A whispering voice on an old tape, 12 s: hiss and mains hum under breathy syllables. The
# radio room plays it backwards from 10.9 s, so the voice goes on to the end.
tape=(
    "noise,dur=12,gain=0.07,lowpass=6000,attack=0.05,release=0.2"
    "sine,freq=50,dur=12,gain=0.04,attack=0.05,release=0.2"
)
for syllable in 0.6:0.22 0.9:0.3 1.35:0.18 3.1:0.25 3.45:0.35 3.95:0.2 4.3:0.28 \
    6.05:0.3 6.45:0.22 6.8:0.4 8.2:0.26 8.55:0.3 9.0:0.2 9.4:0.34 9.9:0.22 10.3:0.3 \
    10.75:0.4; do
    at=${syllable%%:*} length=${syllable##*:}
    tape+=("noise,at=$at,dur=$length,gain=0.3,lowpass=2600,attack=0.06,release=0.12")
    tape+=("noise,at=$at,dur=$(num "$length * 0.5"),gain=0.08,lowpass=7000,attack=0.02,release=0.05")
done
"$synth" "$out/whisper_tape.wav" --rate 16000 --bits 8 --seconds 12 --seed 17 "${tape[@]}"

# The tape recorder's piano keys: a heavy mechanical clack going down, a lighter spring-back
# coming up.
"$synth" "$out/tape_key_down.wav" --rate 22050 --seconds 0.14 --seed 59 \
    "noise,dur=0.03,decay=110,lowpass=3000,gain=0.5,attack=0.001,release=0.008" \
    "sine,freq=180,to=120,dur=0.08,decay=45,gain=0.45,attack=0.001" \
    "square,freq=900,to=700,dur=0.015,decay=200,lowpass=3000,gain=0.08,attack=0.001,release=0.004"
"$synth" "$out/tape_key_up.wav" --rate 22050 --seconds 0.1 --seed 61 \
    "noise,dur=0.02,decay=150,lowpass=4500,gain=0.35,attack=0.001,release=0.006" \
    "sine,freq=320,to=260,dur=0.05,decay=70,gain=0.25,attack=0.001"

# The roses: a stem lifted off the bench (a leafy rustle), and set into a glass vase (a soft
# clink with its ring).
"$synth" "$out/rose_lift.wav" --rate 22050 --seconds 0.3 --seed 67 \
    "noise,dur=0.25,decay=10,lowpass=5200,gain=0.16,attack=0.02,release=0.08" \
    "noise,at=0.05,dur=0.12,decay=25,lowpass=2500,gain=0.1,attack=0.01"
"$synth" "$out/rose_vase.wav" --rate 22050 --seconds 0.7 --seed 71 \
    "sine,freq=2093,dur=0.6,decay=9,gain=0.18,attack=0.001" \
    "sine,freq=3136,dur=0.4,decay=14,gain=0.07,attack=0.001" \
    "noise,dur=0.05,decay=60,lowpass=4000,gain=0.12,attack=0.002"

# The surface puzzles: a piece lifted off wood (a light knock and a short scrape), put down
# (a fuller knock), and a mask pushed over paper (a soft, longer hiss).
"$synth" "$out/pickup.wav" --rate 22050 --seconds 0.16 --seed 29 \
    "sine,freq=620,to=480,dur=0.05,decay=60,gain=0.35,attack=0.001" \
    "noise,dur=0.09,decay=30,lowpass=3200,gain=0.18,attack=0.004"
"$synth" "$out/putdown.wav" --rate 22050 --seconds 0.2 --seed 31 \
    "sine,freq=340,to=220,dur=0.09,decay=45,gain=0.5,attack=0.001" \
    "noise,dur=0.04,decay=90,lowpass=2400,gain=0.3,attack=0.001" \
    "sine,freq=150,dur=0.1,decay=40,gain=0.25,attack=0.002"
"$synth" "$out/slide.wav" --rate 22050 --seconds 0.35 --seed 43 \
    "noise,dur=0.3,decay=6,lowpass=1800,gain=0.22,attack=0.04,release=0.12"

# The symbol wheels: a letter wheel's quick ratcheting spin, and a tile turned on the chest's
# lid (a dry click with a chalky scratch).
spin=()
for k in 0 1 2 3 4; do
    spin+=("square,freq=$(num "1400 - $k * 120"),at=$(num "$k * 0.018"),dur=0.012,decay=160,lowpass=4000,gain=0.16,attack=0.001,release=0.004")
done
spin+=("noise,dur=0.1,decay=25,lowpass=2600,gain=0.08,attack=0.005")
"$synth" "$out/spin.wav" --rate 22050 --seconds 0.14 --seed 47 "${spin[@]}"
"$synth" "$out/draw.wav" --rate 22050 --seconds 0.22 --seed 53 \
    "sine,freq=900,to=700,dur=0.03,decay=120,gain=0.3,attack=0.001" \
    "noise,at=0.02,dur=0.16,decay=14,lowpass=5200,gain=0.16,attack=0.01,release=0.05"

# The door handle: a worn latch turned to its stop (a metal creak and a clack), the door giving
# (a low bolt released), and the door held fast (a dull double knock with a rattle).
"$synth" "$out/handle_turn.wav" --rate 22050 --seconds 0.3 --seed 59 \
    "saw,freq=210,to=160,dur=0.16,decay=14,lowpass=1300,gain=0.18,attack=0.01" \
    "noise,at=0.14,dur=0.05,decay=70,lowpass=3600,gain=0.4,attack=0.001" \
    "sine,freq=480,to=300,at=0.14,dur=0.06,decay=60,gain=0.3,attack=0.001"
"$synth" "$out/handle_right.wav" --rate 22050 --seconds 0.7 --seed 61 \
    "sine,freq=130,to=90,dur=0.3,decay=9,gain=0.5,attack=0.003" \
    "noise,dur=0.08,decay=50,lowpass=2200,gain=0.35,attack=0.001" \
    "saw,freq=95,to=70,at=0.12,dur=0.45,decay=6,lowpass=500,gain=0.16,attack=0.05,release=0.15"
"$synth" "$out/handle_wrong.wav" --rate 22050 --seconds 0.55 --seed 67 \
    "sine,freq=110,to=80,dur=0.12,decay=30,gain=0.55,attack=0.002" \
    "sine,freq=105,to=75,at=0.16,dur=0.12,decay=30,gain=0.45,attack=0.002" \
    "noise,dur=0.5,decay=7,lowpass=2800,gain=0.14,attack=0.01,release=0.1"

# The necklace: one glassy bell a gem, six notes of a minor hexachord (A C D E G A), a
# fundamental with a bright partial and a soft shimmer above.
gem_note() {
    local file=$1 freq=$2
    "$synth" "$out/$file" --rate 22050 --seconds 1.1 \
        "sine,freq=$freq,dur=1.05,decay=4.5,gain=0.34,attack=0.003" \
        "sine,freq=$(num "$freq * 2.76"),dur=0.5,decay=9,gain=0.1,attack=0.002" \
        "triangle,freq=$(num "$freq * 4"),dur=0.3,decay=14,gain=0.04,attack=0.002"
}
gem_note gem_note1.wav 440
gem_note gem_note2.wav 523.25
gem_note gem_note3.wav 587.33
gem_note gem_note4.wav 659.25
gem_note gem_note5.wav 783.99
gem_note gem_note6.wav 880

# The bookcase: a book slid out of its row (a papery scrape) and pushed back into place (a
# soft thud of boards).
"$synth" "$out/book_drag.wav" --rate 22050 --seconds 0.32 --seed 71 \
    "noise,dur=0.28,decay=8,lowpass=2600,gain=0.24,attack=0.03,release=0.08" \
    "noise,dur=0.05,decay=60,lowpass=900,gain=0.18,attack=0.002"
"$synth" "$out/book_place.wav" --rate 22050 --seconds 0.25 --seed 73 \
    "sine,freq=180,to=120,dur=0.1,decay=40,gain=0.5,attack=0.001" \
    "noise,dur=0.07,decay=55,lowpass=1500,gain=0.3,attack=0.001" \
    "noise,at=0.02,dur=0.12,decay=25,lowpass=4200,gain=0.06,attack=0.01"
# The notes app: a page turned (a soft papery swish with a flick at its end), and the phone's
# reset, a falling tone under static that cuts off.
"$synth" "$out/note_open.wav" --rate 22050 --seconds 0.3 --seed 59 \
    "noise,dur=0.22,decay=9,lowpass=4200,gain=0.2,attack=0.03,release=0.06" \
    "noise,at=0.17,dur=0.05,decay=70,lowpass=6500,gain=0.14,attack=0.002"
"$synth" "$out/phone_reset.wav" --rate 22050 --seconds 1.1 --seed 61 \
    "sine,freq=880,to=110,dur=0.9,gain=0.3,attack=0.01,release=0.02" \
    "square,freq=440,to=55,dur=0.9,lowpass=1800,gain=0.06,attack=0.01,release=0.02" \
    "noise,dur=1.0,gain=0.12,lowpass=6000,attack=0.05,release=0.01"
# The gallery: a picture opened (a soft camera-shutter double click with a breath of air) and
# strokes wiped off it (a short eraser rub on paper).
"$synth" "$out/photo_open.wav" --rate 22050 --seconds 0.3 --seed 59 \
    "noise,dur=0.02,decay=140,lowpass=6000,gain=0.4,attack=0.001" \
    "sine,freq=1800,to=1200,dur=0.015,decay=200,gain=0.2,attack=0.001" \
    "noise,at=0.07,dur=0.03,decay=110,lowpass=4200,gain=0.3,attack=0.001" \
    "noise,at=0.02,dur=0.22,decay=12,lowpass=1600,gain=0.06,attack=0.02,release=0.08"
"$synth" "$out/erase.wav" --rate 22050 --seconds 0.32 --seed 61 \
    "noise,dur=0.12,decay=8,lowpass=2400,gain=0.2,attack=0.02,release=0.03" \
    "noise,at=0.15,dur=0.14,decay=8,lowpass=2100,gain=0.17,attack=0.02,release=0.04"

# The phone's utility apps. The dial pad's key: a short dual tone, pitched by the app per
# digit. A number that does not connect: three beats of the busy tone. One that does: the
# ring-back twice. The block game: a block taken (a light plastic tick), let go (a duller
# tock), and the target out of the board (a rising three-note jingle).
"$synth" "$out/dial_key.wav" --rate 22050 --seconds 0.12 \
    "sine,freq=770,dur=0.09,gain=0.25,attack=0.002,release=0.02" \
    "sine,freq=1336,dur=0.09,gain=0.2,attack=0.002,release=0.02"
busy=()
for k in 0 1 2; do
    busy+=("sine,freq=425,at=$(num "$k * 0.5"),dur=0.25,gain=0.35,attack=0.005,release=0.01")
done
"$synth" "$out/busy.wav" --rate 22050 --seconds 1.35 "${busy[@]}"
connect=()
for k in 0 1; do
    connect+=("sine,freq=440,at=$(num "$k * 1.2"),dur=0.8,gain=0.22,attack=0.01,release=0.02")
    connect+=("sine,freq=480,at=$(num "$k * 1.2"),dur=0.8,gain=0.22,attack=0.01,release=0.02")
done
"$synth" "$out/connect.wav" --rate 22050 --seconds 2.1 "${connect[@]}"
"$synth" "$out/block_tap.wav" --rate 22050 --seconds 0.1 --seed 59 \
    "sine,freq=1900,to=1500,dur=0.03,decay=120,gain=0.3,attack=0.001" \
    "noise,dur=0.025,decay=150,lowpass=6000,gain=0.12,attack=0.001"
"$synth" "$out/block_release.wav" --rate 22050 --seconds 0.14 --seed 61 \
    "sine,freq=700,to=520,dur=0.06,decay=70,gain=0.35,attack=0.001" \
    "noise,dur=0.03,decay=120,lowpass=2500,gain=0.12,attack=0.001"
"$synth" "$out/blocks_win.wav" --rate 22050 --seconds 0.9 \
    "triangle,freq=659.25,dur=0.16,decay=8,gain=0.3,attack=0.004" \
    "triangle,freq=783.99,at=0.14,dur=0.16,decay=8,gain=0.3,attack=0.004" \
    "triangle,freq=1046.5,at=0.28,dur=0.5,decay=5,gain=0.32,attack=0.004" \
    "sine,freq=2093,at=0.28,dur=0.3,decay=12,gain=0.05,attack=0.004"
# The night porter's answering machine, heard down a phone line: a click, line hiss, and his
# voice as voiced syllables narrowed to the telephone's band, about 9 s.
porter=(
    "noise,dur=0.04,decay=80,lowpass=3000,gain=0.4,attack=0.001"
    "noise,dur=9,gain=0.035,lowpass=3400,attack=0.2,release=0.3"
)
for syllable in 0.5:0.22:132 0.78:0.3:118 1.15:0.2:124 1.5:0.34:110 \
    2.6:0.2:128 2.85:0.26:120 3.2:0.3:115 3.55:0.22:126 3.85:0.38:108 \
    5.0:0.24:130 5.3:0.3:122 5.7:0.2:118 6.0:0.34:112 6.5:0.22:126 6.8:0.42:104 \
    7.8:0.26:124 8.1:0.36:110; do
    IFS=: read -r at length pitch <<<"$syllable"
    porter+=("saw,freq=$pitch,to=$(num "$pitch * 0.9"),at=$at,dur=$length,gain=0.16,lowpass=1800,attack=0.03,release=0.08")
    porter+=("noise,at=$at,dur=$(num "$length * 0.4"),gain=0.05,lowpass=3400,attack=0.01,release=0.04")
done
"$synth" "$out/porter_message.wav" --rate 16000 --seconds 9 --seed 83 "${porter[@]}"

ls -l "$out"

# The rooms. Every room has a bed of its own: 16 to 20 s of sound that loops without a seam
# (the synthesiser fades two seconds rendered past the end into the start), so the steady
# layers run two seconds longer than the bed and the one-off sounds sit between 2 s and the
# end. `hits COUNT FROM TO SEED` spreads COUNT times over [FROM, TO] the same way every run.
hits() {
    awk -v n="$1" -v from="$2" -v to="$3" -v seed="$4" 'BEGIN {
        srand(seed); for (i = 0; i < n; ++i) printf "%.2f\n", from + (to - from) * (i + rand() * 0.8) / n }'
}
bed() {
    local file=$1 seconds=$2 seed=$3
    shift 3
    "$synth" "$out/$file" --rate 22050 --quality -0.1 --seconds "$seconds" --loop 2 --seed "$seed" "$@"
}
# Mains hum: the fundamental, two harmonics and a buzzing edge. ARGS: freq gain length
hum() {
    local f=$1 g=$2 len=$3
    echo "sine,freq=$f,dur=$len,gain=$g,attack=0,release=0"
    echo "sine,freq=$(num "$f * 2"),dur=$len,gain=$(num "$g * 0.5"),attack=0,release=0"
    echo "sine,freq=$(num "$f * 3"),dur=$len,gain=$(num "$g * 0.2"),attack=0,release=0"
    echo "saw,freq=$(num "$f * 2"),dur=$len,gain=$(num "$g * 0.15"),lowpass=900,attack=0,release=0"
}
# Wind through broken panes: a low rush with slow gusts. ARGS: gain length seed
wind() {
    local g=$1 len=$2 seed=$3
    echo "noise,dur=$len,gain=$g,lowpass=260,attack=0,release=0"
    for t in $(hits 4 0 "$(num "$len - 6")" "$seed"); do
        echo "noise,at=$t,dur=6,gain=$(num "$g * 0.9"),lowpass=520,attack=2.5,release=3"
        echo "sine,freq=$(awk "BEGIN{print 300 + ($t * 37) % 200}"),to=$(awk "BEGIN{print 260 + ($t * 53) % 180}"),at=$t,dur=5,gain=$(num "$g * 0.08"),attack=2,release=2.5"
    done
}
# Water dripping somewhere near: a falling blip and its faint echo. ARGS: count gain from to seed
drips() {
    local n=$1 g=$2 from=$3 to=$4 seed=$5
    for t in $(hits "$n" "$from" "$to" "$seed"); do
        local f
        f=$(awk "BEGIN{print 1400 + ($t * 311) % 900}")
        echo "sine,freq=$f,to=$(num "$f * 0.55"),at=$t,dur=0.06,decay=55,gain=$g,attack=0.001"
        echo "sine,freq=$f,to=$(num "$f * 0.55"),at=$(num "$t + 0.17"),dur=0.06,decay=55,gain=$(num "$g * 0.3"),attack=0.001"
    done
}
# Something heavy knocked far off, twice: a dull thump under a muffled rap. ARGS: count gain from to seed
knocks() {
    local n=$1 g=$2 from=$3 to=$4 seed=$5
    for t in $(hits "$n" "$from" "$to" "$seed"); do
        for k in 0 0.32; do
            echo "noise,at=$(num "$t + $k"),dur=0.18,decay=28,lowpass=220,gain=$g,attack=0.002"
            echo "sine,freq=70,to=44,at=$(num "$t + $k"),dur=0.2,decay=22,gain=$(num "$g * 0.7"),attack=0.002"
        done
    done
}
# Old timber giving under its own weight: a slow, rough creak. ARGS: count gain from to seed
creaks() {
    local n=$1 g=$2 from=$3 to=$4 seed=$5
    for t in $(hits "$n" "$from" "$to" "$seed"); do
        echo "saw,freq=$(awk "BEGIN{print 150 + ($t * 41) % 90}"),to=$(awk "BEGIN{print 120 + ($t * 29) % 60}"),at=$t,dur=0.7,lowpass=800,gain=$g,attack=0.25,release=0.3"
    done
}

# 0 The test room: a plain fluorescent hum with its ballast's buzz.
bed room00.ogg 16 101 $(hum 50 0.1 18) "noise,dur=18,gain=0.03,lowpass=2400,attack=0,release=0"
# 1 Ward 3: wind at the broken windows, a drip by the sink, knocks somewhere below.
bed room01.ogg 20 102 $(wind 0.2 22 1) $(drips 5 0.12 2 19 2) $(knocks 2 0.35 4 18 3)
# 2 The nurses' station: a failing tube light that flutters, a far wind.
bed room02.ogg 18 103 $(hum 50 0.12 20) $(wind 0.08 20 4) \
    "square,freq=100,at=6,dur=0.6,gain=0.04,lowpass=1200,attack=0.05,release=0.1" \
    "square,freq=100,at=13.2,dur=0.4,gain=0.04,lowpass=1200,attack=0.05,release=0.1"
# 3 The playroom: soft wind, boards creaking, one tiny bell that stirs in a draught.
bed room03.ogg 18 104 $(wind 0.12 20 5) $(creaks 3 0.05 2 16 6) \
    "sine,freq=1760,at=9.5,dur=2.5,decay=2.5,gain=0.03,attack=0.003" \
    "sine,freq=2637,at=9.5,dur=1.5,decay=4,gain=0.012,attack=0.003"
# 4 The day room: a radiator ticking as it cools, knocks along its pipe.
bed room04.ogg 18 105 $(wind 0.07 20 7) $(knocks 3 0.25 3 17 8) \
    $(for t in $(hits 9 2 17 9); do echo "noise,at=$t,dur=0.03,decay=90,lowpass=4000,gain=0.08,attack=0.001"; done)
# 5 The nursery: hushed, a slow drip and the faintest wind.
bed room05.ogg 20 106 $(wind 0.06 22 10) $(drips 3 0.1 3 18 11)
# 6 The east corridor: a long hum, knocks far down the hall.
bed room06.ogg 20 107 $(hum 50 0.06 22) $(wind 0.1 22 12) $(knocks 3 0.3 3 19 13)
# 7 The chapel: a deep, still rumble and wind high in the roof.
bed room07.ogg 20 108 "sine,freq=41,dur=22,gain=0.16,attack=0,release=0" \
    "noise,dur=22,gain=0.14,lowpass=140,attack=0,release=0" $(wind 0.1 22 14)
# 8 The library: dry stillness, shelves creaking, paper stirring.
bed room08.ogg 18 109 "noise,dur=20,gain=0.05,lowpass=400,attack=0,release=0" $(creaks 4 0.05 2 17 15) \
    $(for t in $(hits 3 2 16 16); do echo "noise,at=$t,dur=0.5,gain=0.03,lowpass=5000,attack=0.1,release=0.3"; done)
# 9 The greenhouse: rain on the glass and water running off it.
bed room09.ogg 18 110 "noise,dur=20,gain=0.09,lowpass=3800,attack=0,release=0" \
    "noise,dur=20,gain=0.1,lowpass=300,attack=0,release=0" $(drips 14 0.08 2 17.5 17)
# 10 The records room: a ballast hum and a window rattling in its frame.
bed room10.ogg 18 111 $(hum 50 0.09 20) $(wind 0.07 20 18) \
    $(for t in $(hits 3 2 16 19); do for k in 0 0.05 0.1 0.15; do echo "noise,at=$(num "$t + $k"),dur=0.04,decay=60,lowpass=1600,gain=0.06,attack=0.001"; done; done)
# 11 The archive: underground, a low rumble and drips from a vault.
bed room11.ogg 20 112 "noise,dur=22,gain=0.16,lowpass=120,attack=0,release=0" $(drips 6 0.1 2 19 20) $(knocks 1 0.2 8 12 21)
# 12 The boiler room: the boiler's roar, steam hissing, pipes knocking as they heat.
bed room12.ogg 20 113 "noise,dur=22,gain=0.22,lowpass=180,attack=0,release=0" \
    "saw,freq=36,dur=22,gain=0.06,lowpass=200,attack=0,release=0" \
    "noise,dur=22,gain=0.025,lowpass=7000,attack=0,release=0" $(knocks 4 0.35 2 19 22) \
    $(for t in $(hits 2 3 15 23); do echo "noise,at=$t,dur=2.5,gain=0.06,lowpass=6000,attack=0.3,release=1.2"; done)
# 13 The radio room: mains hum, a set left on between stations, crackles.
bed room13.ogg 18 114 $(hum 50 0.07 20) "noise,dur=20,gain=0.035,lowpass=5000,attack=0,release=0" \
    $(for t in $(hits 12 2 17.5 24); do echo "noise,at=$t,dur=0.02,decay=120,gain=0.12,attack=0.001"; done) \
    "sine,freq=1310,to=1190,at=7,dur=3,gain=0.015,attack=1,release=1.5"
# 14 The morgue: the cold room's compressor, a drip on steel.
bed room14.ogg 20 115 $(hum 60 0.08 22) "noise,dur=22,gain=0.06,lowpass=600,attack=0,release=0" $(drips 4 0.14 3 18 25)
# 15 The theatre: wind in the fly tower, ropes and boards creaking overhead.
bed room15.ogg 20 116 $(wind 0.16 22 26) $(creaks 5 0.06 2 19 27) $(knocks 1 0.2 12 14 28)
# 16 The pharmacy: a fridge's hum, glass ticking in the cold.
bed room16.ogg 18 117 $(hum 50 0.06 20) $(wind 0.06 20 29) \
    $(for t in $(hits 4 2 16 30); do echo "sine,freq=3200,at=$t,dur=0.25,decay=18,gain=0.03,attack=0.001"; done)

# Footsteps on the rooms' other floors, three steps each (the tiles have step1 to step4).
# Worn boards: a hollow knock with a short creak. Stone flags: a hard click that rings in
# the nave. Concrete: dull and gritty. Iron grating: a clank that rings. Gravel: a crunch.
floor_step() {
    local file=$1 seed=$2 kind=$3 v=$4
    local layers=()
    case $kind in
        wood) layers=("noise,dur=0.08,decay=45,lowpass=$(num "1100 + $v * 150"),gain=0.7,attack=0.002"
                      "sine,freq=$(num "120 + $v * 9"),to=80,dur=0.16,decay=26,gain=0.5,attack=0.002"
                      "saw,freq=$(num "210 + $v * 25"),to=170,at=0.05,dur=0.16,lowpass=900,gain=0.05,attack=0.04,release=0.06") ;;
        stone) layers=("noise,dur=0.03,decay=110,lowpass=$(num "3600 + $v * 300"),gain=0.7,attack=0.001"
                       "noise,dur=0.12,decay=35,lowpass=700,gain=0.5,attack=0.002"
                       "noise,at=0.02,dur=0.4,decay=9,lowpass=1300,gain=0.06,attack=0.02") ;;
        concrete) layers=("noise,dur=0.1,decay=40,lowpass=$(num "1500 + $v * 200"),gain=0.75,attack=0.002"
                          "sine,freq=$(num "90 + $v * 6"),to=55,dur=0.12,decay=35,gain=0.4,attack=0.002"
                          "noise,at=0.03,dur=0.08,decay=40,lowpass=6000,gain=0.15,attack=0.003") ;;
        metal) layers=("noise,dur=0.03,decay=90,lowpass=4200,gain=0.5,attack=0.001"
                       "triangle,freq=$(num "410 + $v * 35"),dur=0.35,decay=14,gain=0.22,attack=0.001"
                       "triangle,freq=$(num "627 + $v * 41"),dur=0.3,decay=18,gain=0.14,attack=0.001"
                       "sine,freq=85,to=60,dur=0.12,decay=30,gain=0.4,attack=0.002") ;;
        gravel) for k in 0 1 2 3 4 5; do
                    layers+=("noise,at=$(num "$k * 0.025 + $v * 0.004"),dur=0.05,decay=60,lowpass=$(num "2600 + $k * 250"),gain=$(num "0.6 - $k * 0.07"),attack=0.002")
                done ;;
    esac
    "$synth" "$out/$file" --rate 22050 --seconds 0.4 --seed "$seed" "${layers[@]}"
}
for kind in wood stone concrete metal gravel; do
    for v in 1 2 3; do floor_step "step_${kind}${v}.wav" "$((v * 13 + ${#kind}))" "$kind" "$v"; done
done

# The acts' music, each a 30 s loop. Act one (the wards and the children's rooms): a music
# box picking out a lullaby in A minor over a soft drone, a little slow and out of tune.
box=("sine,freq=55,dur=32,gain=0.12,attack=0,release=0" "sine,freq=82.4,dur=32,gain=0.06,attack=0,release=0")
notes=(880 1046.5 987.8 880 659.3 0 698.5 659.3 587.3 523.3 0 587.3 659.3 440 0 880 783.99 698.5 659.3 0 587.3 523.3 493.9 440)
for i in "${!notes[@]}"; do
    f=${notes[$i]}
    [[ $f == 0 ]] && continue
    t=$(num "2 + $i * 1.08")
    box+=("triangle,freq=$(num "$f * 1.004"),at=$t,dur=1.4,decay=4,gain=0.16,attack=0.002"
          "sine,freq=$(num "$f * 2.01"),at=$t,dur=0.8,decay=7,gain=0.05,attack=0.002")
done
"$synth" "$out/music_act1.ogg" --rate 22050 --quality 0.0 --seconds 30 --loop 2 --seed 201 "${box[@]}"

# Act two (the chapel, the library, the greenhouse, the records): a slow organ of hollow
# chords that never resolve, moving every 7 s.
organ=("noise,dur=32,gain=0.03,lowpass=300,attack=0,release=0")
chords=("110 130.8 164.8" "103.8 123.5 155.6" "98 116.5 146.8" "103.8 130.8 155.6")
for i in 0 1 2 3; do
    t=$(num "1 + $i * 7")
    for f in ${chords[$i]}; do
        organ+=("saw,freq=$f,at=$t,dur=8.5,lowpass=500,gain=0.05,attack=2.5,release=3"
                "sine,freq=$(num "$f * 2"),at=$t,dur=8.5,gain=0.04,attack=2.5,release=3")
    done
done
"$synth" "$out/music_act2.ogg" --rate 22050 --quality 0.0 --seconds 30 --loop 2 --seed 202 "${organ[@]}"

# Act three (the boiler, the radio, the morgue, the theatre, the pharmacy): a low pulse like a
# held breath, with bowed metal tones rising out of it.
pulse=("sine,freq=46,dur=32,gain=0.1,attack=0,release=0")
for k in $(seq 0 39); do
    t=$(num "2 + $k * 0.7")
    pulse+=("sine,freq=58,to=40,at=$t,dur=0.25,decay=14,gain=0.35,attack=0.005")
done
for t in 3 11 18 24; do
    f=$(awk "BEGIN{print 311 + ($t * 47) % 140}")
    pulse+=("sine,freq=$f,to=$(num "$f * 1.03"),at=$t,dur=5,gain=0.06,attack=2,release=2.5"
            "triangle,freq=$(num "$f * 1.5"),at=$t,dur=4.5,gain=0.025,attack=2.5,release=2")
done
"$synth" "$out/music_act3.ogg" --rate 22050 --quality 0.0 --seconds 30 --loop 2 --seed 203 "${pulse[@]}"

# Act IV, levels 20 to 22: the basement, the laboratory and the gate.
# 20 The basement: the boiler's low roar through the wall, water running down it, drips into
# the puddles, a pipe knocking now and then.
bed room20.ogg 20 120 "noise,dur=22,gain=0.14,lowpass=150,attack=0,release=0" \
    "saw,freq=41,dur=22,gain=0.04,lowpass=180,attack=0,release=0" \
    "noise,dur=22,gain=0.03,lowpass=2600,attack=0,release=0" $(drips 9 0.12 2 19 31) $(knocks 2 0.3 5 17 32)
# 21 The laboratory: a ballast buzzing in a tube, something bubbling in a flask, glass ticking.
bed room21.ogg 18 121 $(hum 50 0.08 20) \
    $(for t in $(hits 18 2 17 33); do echo "sine,freq=$(awk "BEGIN{print 420 + ($t * 97) % 260}"),to=$(awk "BEGIN{print 700 + ($t * 61) % 300}"),at=$t,dur=0.08,decay=30,gain=0.05,attack=0.005"; done) \
    $(for t in $(hits 4 3 16 34); do echo "sine,freq=3100,at=$t,dur=0.2,decay=20,gain=0.025,attack=0.001"; done)
# 22 The gate: open air, the wind over the marsh, frogs, and an engine idling beyond the gate.
bed room22.ogg 20 122 $(wind 0.18 22 35) "saw,freq=31,dur=22,gain=0.035,lowpass=140,attack=0,release=0" \
    "square,freq=15.5,dur=22,gain=0.02,lowpass=90,attack=0,release=0" \
    $(for t in $(hits 6 2 19 36); do echo "saw,freq=185,to=130,at=$t,dur=0.16,decay=12,lowpass=700,gain=0.12,attack=0.01"; done)

# Act IV, "The Caretaker". The phone ringing for an incoming call: an old bell trill, two bursts.
ring=()
for burst in 0 0.55; do
    for k in $(seq 0 11); do
        at=$(num "$burst + $k * 0.035")
        ring+=("sine,freq=1318.5,at=$at,dur=0.03,gain=0.22,attack=0.002,release=0.01"
               "sine,freq=1567.98,at=$at,dur=0.03,gain=0.14,attack=0.002,release=0.01")
    done
done
"$synth" "$out/ringtone.wav" --rate 22050 --seconds 1.1 "${ring[@]}"
# The Caretaker on the line, about 18 s: slower and lower than the porter, narrowed to the
# telephone's band, breath between the phrases.
doc=(
    "noise,dur=0.04,decay=80,lowpass=3000,gain=0.4,attack=0.001"
    "noise,dur=18,gain=0.03,lowpass=3400,attack=0.2,release=0.3"
    "noise,at=0.3,dur=1.2,gain=0.05,lowpass=900,attack=0.4,release=0.5"
)
for syllable in 2.4:0.3:98 2.75:0.36:92 3.2:0.28:95 3.6:0.42:88 4.1:0.3:94 \
    5.0:0.3:96 5.35:0.38:90 5.8:0.3:93 6.2:0.26:97 6.55:0.44:86 7.1:0.3:92 \
    8.3:0.34:95 8.7:0.3:90 9.3:0.4:98 9.9:0.4:92 10.5:0.38:96 11.1:0.44:88 \
    12.3:0.3:94 12.7:0.36:90 13.2:0.3:96 13.6:0.42:86 14.2:0.34:92 \
    15.6:0.3:95 16.0:0.36:91 16.5:0.48:86; do
    IFS=: read -r at length pitch <<<"$syllable"
    doc+=("saw,freq=$pitch,to=$(num "$pitch * 0.92"),at=$at,dur=$length,gain=0.16,lowpass=1500,attack=0.04,release=0.1")
    doc+=("noise,at=$at,dur=$(num "$length * 0.35"),gain=0.04,lowpass=3200,attack=0.01,release=0.04")
done
"$synth" "$out/doc_call.wav" --rate 16000 --seconds 18 --seed 89 "${doc[@]}"
# 17 The hydrotherapy room: water running in somewhere, drips on the tiles, a pipe knocking.
bed room17.ogg 20 118 "noise,dur=22,gain=0.08,lowpass=1800,attack=0,release=0" \
    "noise,dur=22,gain=0.1,lowpass=240,attack=0,release=0" $(drips 12 0.12 2 19 31) $(knocks 2 0.22 5 17 32)
# 18 The observation gallery: wind at the big window, the blind tapping in the draught.
bed room18.ogg 20 119 $(wind 0.2 22 33) \
    $(for t in $(hits 5 2 18 34); do echo "noise,at=$t,dur=0.05,decay=50,lowpass=1200,gain=0.07,attack=0.002"; done)
# 19 Vantor's office: a wall clock ticking, once a second, under a faint wind.
bed room19.ogg 20 120 $(wind 0.05 22 35) \
    $(for k in $(seq 0 21); do echo "noise,at=$k,dur=0.02,decay=160,lowpass=$(( k % 2 ? 3600 : 4400 )),gain=0.14,attack=0.001"; \
                              echo "sine,freq=$(( k % 2 ? 1900 : 2300 )),at=$k,dur=0.02,decay=180,gain=0.05,attack=0.001"; done)
# Act IV's music, a 30 s loop: a slow clock-like pulse, a thin high drone and, now and then,
# the Caretaker's falling minor third in a muted bell.
act4=("sine,freq=49,dur=32,gain=0.1,attack=0,release=0"
      "sine,freq=1568,dur=32,gain=0.008,attack=0,release=0"
      "noise,dur=32,gain=0.03,lowpass=250,attack=0,release=0")
for k in $(seq 0 29); do
    act4+=("sine,freq=73.4,to=55,at=$(num "1 + $k"),dur=0.18,decay=18,gain=0.28,attack=0.004")
done
for t in 4 12 19 26; do
    act4+=("sine,freq=622.25,at=$t,dur=1.8,decay=2.2,gain=0.09,attack=0.004"
           "sine,freq=523.25,at=$(num "$t + 0.9"),dur=2.4,decay=1.8,gain=0.09,attack=0.004"
           "triangle,freq=1046.5,at=$(num "$t + 0.9"),dur=1.2,decay=4,gain=0.015,attack=0.004")
done
"$synth" "$out/music_act4.ogg" --rate 22050 --quality 0.0 --seconds 30 --loop 2 --seed 204 "${act4[@]}"
