#!/usr/bin/env python3
"""Writes the game's sounds (content/sounds/*.wav) from simple synthesis: 22050 Hz, mono,
16-bit PCM. Run it again after changing a sound and commit the files; the build never runs it."""
import math
import os
import struct
import sys

RATE = 22050


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.005, release=0.05, slide=0.0):
    """One note with a short attack and release so it starts and ends without clicks."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq + slide * t / max(seconds, 1e-9)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        env = 1.0
        if t < attack:
            env = t / attack
        if t > seconds - release:
            env = min(env, max(0.0, (seconds - t) / release))
        out.append(s * env * volume)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def noise_click(seconds, volume=0.5):
    # A deterministic little burst (no random module, so the files never change between runs).
    out = []
    x = 12345
    count = int(seconds * RATE)
    for i in range(count):
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        s = (x / 0x7FFFFFFF) * 2 - 1
        out.append(s * volume * (1 - i / count) ** 3)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write(path, samples):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as f:
        f.write(header + b"data" + struct.pack("<I", len(data)) + data)


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    octave = int(name[-1])
    return 440.0 * 2 ** ((names[name[0]] + 12 * (octave - 4)) / 12)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    sounds = {
        "button_click": mix(noise_click(0.03, 0.3), tone(1800, 0.04, 0.3, release=0.03)),
        "tile_place": mix(tone(220, 0.09, 0.5, "triangle", release=0.07, slide=-60), noise_click(0.02, 0.2)),
        "correct": seq(tone(note("C5"), 0.08, 0.4), tone(note("E5"), 0.08, 0.4), tone(note("G5"), 0.14, 0.4)),
        "wrong": seq(tone(196, 0.12, 0.35, "square"), tone(147, 0.2, 0.35, "square")),
        "combo": seq(*[tone(note(n), 0.06, 0.35, "triangle", release=0.03) for n in ("C5", "E5", "G5", "C6", "E6")]),
        "win": seq(tone(note("C5"), 0.15, 0.4), tone(note("E5"), 0.15, 0.4), tone(note("G5"), 0.15, 0.4),
                   mix(tone(note("C6"), 0.5, 0.3), tone(note("G5"), 0.5, 0.2))),
        "level_complete": seq(*[tone(note(n), 0.09, 0.35, "triangle", release=0.04) for n in ("G4", "C5", "E5", "G5")],
                              mix(tone(note("C6"), 0.4, 0.3), tone(note("E5"), 0.4, 0.2))),
        "bot_place": mix(tone(165, 0.09, 0.45, "triangle", release=0.07, slide=-40), noise_click(0.02, 0.15)),
        "checker_move": seq(tone(330, 0.05, 0.3, "triangle", release=0.03, slide=80), tone(440, 0.06, 0.3, "triangle", release=0.04, slide=80)),
        "button_switch": mix(noise_click(0.02, 0.25), tone(1200, 0.05, 0.25, release=0.03), tone(2400, 0.03, 0.1, release=0.02)),
        "lose": seq(tone(note("G4"), 0.2, 0.35, "triangle"), tone(note("E4"), 0.2, 0.35, "triangle"),
                    tone(note("C4"), 0.45, 0.35, "triangle", slide=-30)),
        "rate_us_click": mix(noise_click(0.02, 0.2), tone(1500, 0.05, 0.28, release=0.035), tone(3000, 0.03, 0.08, release=0.02)),
    }
    # The daily challenge's own set (content/sounds/dailychallenge_sounds.json).
    sounds["dc_click"] = mix(noise_click(0.025, 0.25), tone(2100, 0.035, 0.25, release=0.025))
    sounds["dc_star_fly"] = seq(tone(note("E5"), 0.12, 0.3, slide=600), tone(note("B5"), 0.18, 0.3, "triangle", release=0.12))
    sounds["dc_calendar_month"] = mix(noise_click(0.03, 0.15), tone(660, 0.12, 0.25, "triangle", release=0.08, slide=220))
    sounds["dc_cup_screen"] = seq(*[tone(note(n), 0.1, 0.32, "triangle", release=0.05) for n in ("C5", "G5", "C6")],
                                  mix(tone(note("E6"), 0.6, 0.28), tone(note("C6"), 0.6, 0.2), tone(note("G5"), 0.6, 0.15)))
    melody = ["C4", "E4", "G4", "E4", "F4", "A4", "G4", "E4", "D4", "F4", "E4", "C4", "D4", "G4", "C4", "C4"]
    bass = ["C3", "C3", "F3", "F3", "D3", "D3", "G3", "C3"]
    beat = 0.25
    lead = seq(*[tone(note(n), beat, 0.18, "triangle", release=0.08) for n in melody])
    low = seq(*[tone(note(n), beat * 2, 0.14, "sine", release=0.1) for n in bass])
    sounds["music"] = mix(lead, low)
    for name, samples in sounds.items():
        write(os.path.join(folder, name + ".wav"), samples)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sounds"))
