#!/bin/bash
# Makes every sound of the game with sox, from nothing but synth voices:
#   content/sounds/click.wav   UI click/pop
#   content/sounds/swish.wav   the title's flourish: a rising swish into a bright ping
#   content/sounds/clear.wav   stage-clear jingle
#   content/sounds/fail.wav    failure sting
#   content/sounds/title.ogg   title music loop (cheerful)
#   content/sounds/result.ogg  result music loop (calm)
# Effects are 44.1 kHz 16-bit mono WAV peaking at -3 dBFS; music is mono Ogg
# Vorbis peaking lower, so the effects sit on top of it.
# Usage: tools/make-sounds.sh        (needs sox with Ogg Vorbis support)
set -euo pipefail

if [ $# -ne 0 ]; then
    echo "usage: tools/make-sounds.sh   (takes no arguments; writes content/sounds/)" >&2
    exit 2
fi
for tool in sox soxi; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-sounds: $tool is not installed (the Debian package sox)" >&2
        exit 1
    fi
done

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/content/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Same random numbers on every run (noise, pluck, dither), so running the
# script again reproduces the committed files byte for byte.
export SOX_OPTS="-R"

readonly RATE=44100
readonly SFX_PEAK_DB=-3
readonly MUSIC_PEAK_DB=-9
readonly MUSIC_QUALITY=3

# sox with 16-bit mono at our rate on both sides, so lengths given in samples
# stay exact (the null input would otherwise run at 48 kHz and be resampled).
gen() { # out.wav effects... : a synth voice from silence
    local file=$1
    shift
    sox -r $RATE -n -c 1 -b 16 "$file" "$@"
}

# ---------------------------------------------------------------- notes ----

semis() { # note name (C4, F#5, Bb3) -> semitones from A4, for sox's %n
    local letter=${1:0:1} rest=${1:1} base acc=0
    case $letter in
        C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;;
        G) base=-2 ;; A) base=0 ;; B) base=2 ;;
        *) echo "bad note '$1'" >&2; return 1 ;;
    esac
    case $rest in
        \#*) acc=1; rest=${rest:1} ;;
        b*) acc=-1; rest=${rest:1} ;;
    esac
    echo $((base + acc + 12 * (rest - 4)))
}

tones() { # wave pitch... -> synth arguments, one tone per pitch
    local wave=$1 p
    shift
    for p in "$@"; do printf '%s %%%s ' "$wave" "$p"; done
}

# ---------------------------------------------------------------- voices ---
# Each voice writes one note (or chord) of exactly $2 samples: it sounds and
# decays inside its slot, and the slot is filled up with silence.
# Arguments: out.wav samples pitch...

fit() { # out.wav samples: pad or cut a rendered note to its slot
    local have
    have=$(soxi -s "$1")
    if [ "$have" -lt "$2" ]; then
        sox "$1" "$1.fit.wav" pad 0 "$(($2 - have))s"
    else
        sox "$1" "$1.fit.wav" trim 0 "$2s"
    fi
    mv "$1.fit.wav" "$1"
}

voice_lead() { # bright plucked lead with a touch of square for presence
    local f=$1 n=$2
    shift 2
    # shellcheck disable=SC2046
    gen "$f" synth "${n}s" $(tones pluck "$@") $(tones square "$@") \
        gain -6 lowpass 3500 fade q 0.004 "${n}s" 0.06 gain -4
    fit "$f" "$n"
}

voice_bell() { # soft bell: sine with an octave partial, long decay
    local f=$1 n=$2 p
    shift 2
    local up=()
    for p in "$@"; do up+=($((p + 12))); done
    # shellcheck disable=SC2046
    gen "$f" synth "${n}s" $(tones sine "$@") $(tones sine "${up[@]}") \
        fade l 0.01 "${n}s" "$(awk -v n="$n" 'BEGIN { print n / 44100 * 0.9 }')"
    fit "$f" "$n"
}

voice_stab() { # short off-beat chord, ukulele-like
    local f=$1 n=$2
    shift 2
    # shellcheck disable=SC2046
    gen "$f" synth "${n}s" $(tones pluck "$@") gain -6 highpass 250 \
        fade q 0.003 0.16 0.1
    fit "$f" "$n"
}

voice_pad() { # sustained chord bed, swelling in and out
    local f=$1 n=$2
    shift 2
    local half
    half=$(awk -v n="$n" 'BEGIN { print n / 44100 * 0.35 }')
    # shellcheck disable=SC2046
    gen "$f" synth "${n}s" $(tones triangle "$@") $(tones sine "$@") \
        gain -6 lowpass 1800 fade h "$half" "${n}s" "$half"
    fit "$f" "$n"
}

voice_bass() { # round bass: triangle and a little filtered square
    local f=$1 n=$2
    shift 2
    # shellcheck disable=SC2046
    gen "$f" synth "${n}s" $(tones triangle "$@") $(tones square "$@") \
        gain -6 lowpass 700 fade q 0.005 "${n}s" 0.05
    fit "$f" "$n"
}

voice_kick() { # pitch-dropping thump; the pitch in the score is ignored
    gen "$1" synth 0.16 sine 150:42 gain -3 fade q 0.002 0.16 0.12
    fit "$1" "$2"
}

voice_snare() { # noise burst over a short tone body
    gen "$1" synth 0.14 noise sine mix 190 \
        gain -6 bandpass 2200 1.2o fade q 0.001 0.14 0.12 gain -3
    fit "$1" "$2"
}

voice_hat() { # tiny closed hi-hat tick
    gen "$1" synth 0.035 noise gain -6 highpass 7500 fade q 0.001 0.035 0.03 gain -9
    fit "$1" "$2"
}

voice_rest() { # silence
    gen "$1" trim 0 "$2s"
}

# --------------------------------------------------------------- sequencer -
# A score is a list of tokens "notes:length": notes are note names joined by
# "+" (a chord), "x" for a drum hit, or "r" for a rest; length is in steps.
# Identical notes are rendered once and reused.

render_track() { # voice step-samples score out.wav
    local voice=$1 step=$2 score=$3 file=$4 tok notes len n key note
    local parts=()
    for tok in $score; do
        notes=${tok%%:*}
        len=${tok##*:}
        n=$((len * step))
        key=${notes//#/s}
        key="$tmp/$voice-${key//+/_}-$n.wav"
        if [ ! -e "$key" ]; then
            if [ "$notes" = r ]; then
                voice_rest "$key" "$n"
            elif [ "$notes" = x ]; then
                "voice_$voice" "$key" "$n"
            else
                local pitches=()
                IFS=+ read -ra names <<<"$notes"
                for note in "${names[@]}"; do pitches+=("$(semis "$note")"); done
                "voice_$voice" "$key" "$n" "${pitches[@]}"
            fi
        fi
        parts+=("$key")
    done
    sox "${parts[@]}" "$file"
}

repeat() { # times text -> text repeated
    local i out=""
    for ((i = 0; i < $1; i++)); do out="$out $2"; done
    printf '%s' "$out"
}

rms_db() { # file -> its RMS level in dBFS
    sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'
}

# A music loop is several tracks mixed. Each track names its voice, its
# score, its loudness (RMS in dBFS, before the final normalising, so the
# balance stays put whatever a voice's raw level) and its effects.
# Every track is played twice and only the second pass is kept, so reverb
# and chorus tails from the end of the loop are already heard at its start:
# the loop wraps without a seam.
render_loop() { # out.ogg step-samples layer...  layer: "voice|score|rms-db|effects"
    local file=$1 step=$2 layer voice score loud fx i=0 len=""
    shift 2
    local mix=()
    for layer in "$@"; do
        layer=${layer//$'\n'/ }
        IFS='|' read -r voice score loud fx <<<"$layer"
        local raw="$tmp/track$i.wav" wet="$tmp/track$i-fx.wav"
        render_track "$voice" "$step" "$(repeat 2 "$score")" "$raw"
        local n
        n=$(soxi -s "$raw")
        if [ -n "$len" ] && [ "$n" != "$len" ]; then
            echo "make-sounds: $file: track $i is $n samples, expected $len" >&2
            exit 1
        fi
        len=$n
        # Headroom first: reverb and echo add up to more than they take in.
        # shellcheck disable=SC2086  # fx is a list of sox effects
        sox "$raw" "$wet" gain -6 $fx
        if [ "$(soxi -s "$wet")" -gt "$n" ]; then # an echo tail: cut it off
            sox "$wet" "$raw" trim 0 "${n}s"
            mv "$raw" "$wet"
        fi
        mix+=(-v "$(awk -v t="$loud" -v r="$(rms_db "$wet")" \
            'BEGIN { print 10 ^ ((t - r) / 20) }')" "$wet")
        i=$((i + 1))
    done
    local half=$((len / 2))
    sox -m "${mix[@]}" "$tmp/mix.wav" trim "${half}s" "${half}s" \
        gain -n $MUSIC_PEAK_DB
    sox "$tmp/mix.wav" -C $MUSIC_QUALITY "$file"
    rm -f "$tmp"/track*.wav "$tmp/mix.wav"
}

# ----------------------------------------------------------- sound effects -

make_swish() { # filtered noise sweeping up, then a bright two-note ping on top
    gen "$tmp/air.wav" synth 0.35 pinknoise fade q 0.05 0.35 0.2 \
        sinc 600-5000 gain -8
    gen "$tmp/ping.wav" synth 0.45 sine %$(semis E6) sine %$(semis B6) \
        fade q 0.005 0.45 0.4 gain -14
    sox "$tmp/ping.wav" "$tmp/ping-late.wav" pad 0.22 0
    sox -m "$tmp/air.wav" "$tmp/ping-late.wav" "$tmp/swish-mix.wav"
    sox "$tmp/swish-mix.wav" "$out/swish.wav" reverb 30 50 60 pad 0 0.1 trim 0 0.7 \
        fade q 0 0.7 0.2 gain -n $SFX_PEAK_DB
}

make_click() { # a round little pop: upward sine blip plus a soft tick
    gen "$tmp/pop.wav" synth 0.07 sine 480:1150 fade q 0.002 0.07 0.06
    gen "$tmp/tick.wav" synth 0.012 noise gain -6 highpass 3000 fade q 0.001 0.012 0.01 \
        gain -14
    sox -m "$tmp/pop.wav" "$tmp/tick.wav" "$tmp/click-mix.wav"
    sox "$tmp/click-mix.wav" "$out/click.wav" pad 0 0.01 gain -n $SFX_PEAK_DB
}

make_clear() { # quick rising arpeggio landing on a ringing major chord
    local notes=(C5 E5 G5 C6 E6) i=0 note layers=()
    for note in "${notes[@]}"; do
        gen "$tmp/arp$i.wav" synth 0.5 pluck "%$(semis "$note")" \
            sine "%$(semis "$note")" fade q 0.003 0.5 0.4 \
            pad "$(awk -v i=$i 'BEGIN { print i * 0.075 }')"
        layers+=("$tmp/arp$i.wav")
        i=$((i + 1))
    done
    # the landing chord: a strum for the attack, a bell that keeps ringing
    # shellcheck disable=SC2046
    gen "$tmp/strum.wav" synth 0.6 $(tones pluck 3 7 10 15) \
        fade q 0.003 0.6 0.5 pad 0.375
    # shellcheck disable=SC2046
    gen "$tmp/chord.wav" synth 1.2 $(tones sine 15 19 22) \
        $(tones triangle 3 7 10) fade l 0.008 1.2 1.05 pad 0.375
    layers+=("$tmp/strum.wav")
    gen "$tmp/sparkle.wav" synth 0.9 sine 3136 sine 4186 gain -6 tremolo 14 90 \
        fade q 0.05 0.9 0.7 gain -14 pad 0.45
    gen "$tmp/thump.wav" synth 0.5 triangle "%$(semis C3)" gain -6 lowpass 500 \
        fade q 0.005 0.5 0.45 gain -2 pad 0.36
    sox -m "${layers[@]}" "$tmp/chord.wav" "$tmp/sparkle.wav" "$tmp/thump.wav" \
        "$tmp/clear-mix.wav"
    sox "$tmp/clear-mix.wav" "$tmp/clear-wet.wav" gain -6 reverb 35 50 60
    # a gentle compressor lifts the ringing tail so the jingle is not all attack
    sox "$tmp/clear-wet.wav" "$out/clear.wav" trim 0 1.5 gain -n -6 \
        compand 0.005,0.3 -70,-70,-40,-28,-20,-14,0,-8 0 -30 0.005 \
        fade q 0 1.5 0.25 gain -n $SFX_PEAK_DB
}

make_fail() { # "wah wah waaah": a muted horn slipping down, wobbling at the end
    horn() { # out length from to
        gen "$1" synth "$2" sawtooth "%$3:%$4" square "%$3:%$4" \
            gain -6 lowpass 1100 lowpass 1800 fade q 0.03 "$2" 0.06
    }
    horn "$tmp/wah1.wav" 0.26 "$(semis G4)" "$(semis G4)"
    horn "$tmp/wah2.wav" 0.26 "$(semis F#4)" "$(semis F#4)"
    horn "$tmp/wah3.wav" 0.62 "$(semis F4)" "$(semis D4)"
    sox "$tmp/wah3.wav" "$tmp/wah3w.wav" tremolo 7 45 fade t 0 0.62 0.35
    sox "$tmp/wah1.wav" "$tmp/wah2.wav" "$tmp/wah3w.wav" "$tmp/fail-dry.wav"
    sox "$tmp/fail-dry.wav" "$tmp/fail-wet.wav" gain -6 pad 0 0.1 reverb 30 50 45
    sox "$tmp/fail-wet.wav" "$out/fail.wav" fade q 0 1.2 0.15 gain -n $SFX_PEAK_DB
}

# ------------------------------------------------------------------ music --

make_title() { # 126 BPM, 12 bars in C: cheerful and bouncy
    local step=10500 # samples per eighth note at 126 BPM
    local -A triad=([C]=C4+E4+G4 [G]=B3+D4+G4 [Am]=C4+E4+A4 [F]=C4+F4+A4)
    local chords=(C G Am F C G F G Am F C G) c
    local stabs="" pads="" bass=""
    for c in "${chords[@]}"; do
        local tri=${triad[$c]}
        stabs="$stabs $(repeat 4 "r:1 $tri:1")"
        pads="$pads $tri:8"
        case $c in
            C) bass="$bass C2:2 C2:1 G2:1 C3:2 G2:2" ;;
            G) bass="$bass G2:2 G2:1 D2:1 G2:2 B2:2" ;;
            Am) bass="$bass A2:2 A2:1 E2:1 A2:2 C3:2" ;;
            F) bass="$bass F2:2 F2:1 C2:1 F2:2 A2:2" ;;
        esac
    done
    local melody="
        G4:1 C5:1 E5:2 G5:2 E5:2   D5:2 B4:1 D5:1 G5:3 r:1
        C5:1 E5:1 A5:2 G5:2 E5:2   F5:2 E5:2 D5:2 C5:2
        E5:1 G5:1 C6:2 B5:2 G5:2   B5:2 A5:1 G5:1 D5:3 r:1
        A5:2 C6:2 A5:2 F5:2        G5:2 F5:2 E5:2 D5:2
        C5:2 E5:2 A5:3 r:1         A5:1 G5:1 F5:2 C5:2 F5:2
        E5:2 G5:2 C6:2 E5:2        D5:4 B4:2 r:2"
    local kick snare hat
    kick=$(repeat 12 "x:2 r:2 x:2 r:1 x:1")
    snare=$(repeat 12 "r:2 x:2 r:2 x:2")
    hat=$(repeat 96 "x:1")
    render_loop "$out/title.ogg" $step \
        "lead|$melody|-24|reverb 30 50 70 echo 0.8 0.5 238 0.18" \
        "stab|$stabs|-31|chorus 0.7 0.9 45 0.35 0.3 2 -t" \
        "pad|$pads|-34|tremolo 4 25 chorus 0.6 0.8 55 0.4 0.25 2 -s" \
        "bass|$bass|-28|" \
        "kick|$kick|-28|" \
        "snare|$snare|-33|reverb 20" \
        "hat|$hat|-38|"
}

make_result() { # 70 BPM, 4 bars: gentle seventh chords and a bell tune
    local step=18900 # samples per eighth note at 70 BPM
    local pads="C4+E4+F4+A4:8 B3+D4+E4+G4:8 C4+D4+F4+A4:8 B3+D4+F4+G4:8"
    local arp="
        F4:1 A4:1 C5:1 E5:1 A4:1 C5:1 E5:1 C5:1
        E4:1 G4:1 B4:1 D5:1 G4:1 B4:1 D5:1 B4:1
        D4:1 F4:1 A4:1 C5:1 F4:1 A4:1 C5:1 A4:1
        G4:1 B4:1 D5:1 F5:1 B4:1 D5:1 F5:1 D5:1"
    local bass="F2:6 C3:2 E2:6 B2:2 D2:6 A2:2 G2:6 D2:2"
    local melody="
        A5:3 G5:1 E5:4   G5:2 B5:2 D6:4
        C6:3 A5:1 F5:2 A5:2   G5:6 r:2"
    render_loop "$out/result.ogg" $step \
        "bell|$melody|-24|reverb 50 50 90 echo 0.8 0.6 428 0.22" \
        "bell|$arp|-30|reverb 40 50 80" \
        "pad|$pads|-30|tremolo 3 20 chorus 0.6 0.8 60 0.4 0.2 2 -s" \
        "bass|$bass|-29|"
}

make_click
make_swish
make_clear
make_fail
make_title
make_result

for f in "$out"/*; do
    printf '%-12s %6.2f s %8d bytes\n' "$(basename "$f")" "$(soxi -D "$f")" \
        "$(stat -c %s "$f")"
done
