#!/usr/bin/env python3
"""Writes the alarm sounds the program offers in its alarms folder
(data/brivane-organizer/alarms/): short chimes made of decaying sine tones,
22050 Hz, mono, 16 bit. The output is the same on every run, so the files
are kept in the repository and this script only says how they were made.

Usage: tools/make-alarm-sounds.py [output folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(frequency, seconds, decay, overtones=((2.0, 0.25), (3.0, 0.1))):
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        value = math.sin(2 * math.pi * frequency * t)
        for ratio, weight in overtones:
            value += weight * math.sin(2 * math.pi * frequency * ratio * t)
        attack = min(1.0, t / 0.005)
        samples.append(value * attack * math.exp(-t * decay))
    return samples


def mix(parts, seconds):
    out = [0.0] * int(RATE * seconds)
    for start, samples in parts:
        offset = int(RATE * start)
        for i, value in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += value
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak * 0.8 for v in out]


def write(path, samples):
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(b"".join(struct.pack("<h", round(v * 32767)) for v in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "brivane-organizer", "alarms")
    os.makedirs(folder, exist_ok=True)
    # Three falling notes, E6 C6 G5.
    write(os.path.join(folder, "Chime.wav"),
          mix([(0.0, tone(1318.5, 0.9, 5)), (0.25, tone(1046.5, 0.9, 5)), (0.5, tone(784.0, 1.0, 4))], 1.5))
    # A bell struck twice: inharmonic overtones and a long tail.
    bell = lambda: tone(880.0, 1.2, 3.5, ((2.76, 0.4), (5.4, 0.2), (8.93, 0.1)))
    write(os.path.join(folder, "Bell.wav"), mix([(0.0, bell()), (0.45, bell())], 1.6))


if __name__ == "__main__":
    main()
