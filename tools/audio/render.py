#!/usr/bin/env python3
"""Renders the game's music loop and sound effects as WAV files (plain Python, no packages).

    python3 tools/audio/render.py OUT_FOLDER

writes meadow.wav (the music loop) and tap.wav, purchase.wav, collect.wav, levelup.wav. render.sh encodes
them to OGG Vorbis into content/music/ and content/sounds/.

Everything is additive synthesis of soft, bell-like tones, so the result is the same on every machine.
The loop is rendered into a ring: a note's tail that runs past the end comes back in at the start, so the
loop point is seamless.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def tone(freq, seconds, partials, attack=0.01, decay=1.0, vibrato=0.0):
    """A struck or bowed tone: the partials (multiple, level) under an attack and an exponential decay."""
    count = int(seconds * RATE)
    out = [0.0] * count
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        # A short release at the end, so no note stops with a click.
        left = seconds - t
        if left < 0.03:
            env *= left / 0.03
        wobble = 1 + vibrato * math.sin(2 * math.pi * 5.0 * t)
        s = 0.0
        for multiple, level in partials:
            s += level * math.sin(2 * math.pi * freq * multiple * wobble * t)
        out[i] = env * s
    return out


def mix_into(buffer, samples, start, gain, ring):
    n = len(buffer)
    for i, s in enumerate(samples):
        j = start + i
        if ring:
            j %= n
        elif j >= n:
            break
        buffer[j] += gain * s


def normalise(buffer, peak):
    top = max(abs(s) for s in buffer) or 1.0
    return [s * peak / top for s in buffer]


def write_wav(path, buffer):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in buffer))


# Timbres: a soft mallet for the tune, a warm pad for the chords, a round bass.
MALLET = [(1, 1.0), (2, 0.25), (3, 0.06), (4.01, 0.03)]
PAD = [(1, 1.0), (2, 0.12), (3, 0.04)]
BASS = [(1, 1.0), (2, 0.3)]
BELL = [(1, 1.0), (2.0, 0.4), (3.0, 0.15), (4.2, 0.05)]


def meadow():
    """Eight bars in C major at 96 beats a minute: 20 seconds, then it starts again."""
    beat = 60 / 96
    bars = 8
    length = int(bars * 4 * beat * RATE)
    buf = [0.0] * length

    def at(beats):
        return int(round(beats * beat * RATE))

    # C, A minor, F, G, then C, E minor, F, G with a turn back to C.
    chords = [
        (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62]),
        (48, [60, 64, 67]), (40, [55, 59, 64]), (41, [57, 60, 65]), (43, [55, 59, 62, 65]),
    ]
    # The tune: (beat inside the bar, note, beats long), one list per bar; it stays on the scale's gentle
    # steps and ends on the fifth, which leads back into the first bar.
    tune = [
        [(0, 76, 1), (1, 79, 1), (2, 81, 0.5), (2.5, 79, 0.5), (3, 76, 1)],
        [(0, 72, 1.5), (1.5, 74, 0.5), (2, 76, 2)],
        [(0, 77, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
        [(0, 71, 1.5), (1.5, 72, 0.5), (2, 74, 2)],
        [(0, 76, 1), (1, 79, 1), (2, 84, 1), (3, 83, 0.5), (3.5, 81, 0.5)],
        [(0, 79, 1.5), (1.5, 76, 0.5), (2, 71, 2)],
        [(0, 72, 1), (1, 74, 1), (2, 76, 1), (3, 77, 1)],
        [(0, 74, 2), (2, 71, 1), (3, 67, 1)],
    ]
    for bar, (root, notes) in enumerate(chords):
        start = bar * 4
        for n in notes:
            mix_into(buf, tone(midi_hz(n), 4 * beat + 0.6, PAD, attack=0.35, decay=3.0, vibrato=0.002),
                     at(start), 0.10, ring=True)
        for b in (0, 2):
            mix_into(buf, tone(midi_hz(root), 2 * beat, BASS, attack=0.02, decay=0.6), at(start + b), 0.30,
                     ring=True)
        # A light arpeggio of the chord on the off-beats keeps it moving.
        for k, b in enumerate((0.5, 1.5, 2.5, 3.5)):
            n = notes[k % len(notes)] + 12
            mix_into(buf, tone(midi_hz(n), 0.5, MALLET, attack=0.004, decay=0.18), at(start + b), 0.07,
                     ring=True)
        for b, n, beats in tune[bar]:
            mix_into(buf, tone(midi_hz(n), beats * beat + 0.5, MALLET, attack=0.006, decay=0.55),
                     at(start + b), 0.28, ring=True)
    # Quiet: it sits under the effects and the game.
    return normalise(buf, 0.35)


def effect(notes, peak):
    """Notes (start seconds, midi note, seconds, timbre, decay) into one short, non-looping sound."""
    end = max(s + d for s, _, d, _, _ in notes)
    buf = [0.0] * int(end * RATE)
    for start, n, seconds, timbre, decay in notes:
        mix_into(buf, tone(midi_hz(n), seconds, timbre, attack=0.003, decay=decay), int(start * RATE), 1.0,
                 ring=False)
    return normalise(buf, peak)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    write_wav(out / "meadow.wav", meadow())
    # A soft tick for any button.
    write_wav(out / "tap.wav", effect([(0, 88, 0.07, MALLET, 0.025)], 0.45))
    # Two rising coin pings for money spent.
    write_wav(out / "purchase.wav", effect([(0, 83, 0.14, BELL, 0.07), (0.07, 88, 0.22, BELL, 0.09)], 0.55))
    # A quick upward sparkle for money coming in.
    write_wav(out / "collect.wav",
              effect([(0, 79, 0.16, BELL, 0.08), (0.05, 84, 0.16, BELL, 0.08), (0.10, 88, 0.16, BELL, 0.08),
                      (0.15, 91, 0.25, BELL, 0.12)], 0.55))
    # A little fanfare for the queen: the major chord climbing, the top note held.
    write_wav(out / "levelup.wav",
              effect([(0, 72, 0.2, MALLET, 0.12), (0.1, 76, 0.2, MALLET, 0.12), (0.2, 79, 0.2, MALLET, 0.12),
                      (0.3, 84, 0.5, BELL, 0.25), (0.3, 76, 0.5, MALLET, 0.25)], 0.6))


if __name__ == "__main__":
    main()
