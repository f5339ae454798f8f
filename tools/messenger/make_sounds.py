#!/usr/bin/env python3
"""Draws the messenger's sounds into resources/messenger/sound: the message chime, the friend
online chime and the speaker test of the audio wizard. Run it from the top of the tree."""
import math
import struct
import wave

RATE = 22050


def note(freq, dur, vol=0.5):
    out = []
    for i in range(int(RATE * dur)):
        t = i / RATE
        envelope = min(1.0, i / (0.005 * RATE)) * math.exp(-4.0 * t / dur)
        tone = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        out.append(vol * envelope * tone / 1.3)
    return out


def write(name, samples):
    with wave.open('resources/messenger/sound/' + name, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1, min(1, s)) * 32767)) for s in samples))


write('hv_messenger_rev_msg.wav', note(880, 0.14) + note(1320, 0.22))
write('hv_messenger_friend_online.wav', note(660, 0.15) + note(830, 0.15) + note(990, 0.25))
write('soundtest.wav', note(523, 0.4) + note(659, 0.4) + note(784, 0.4) + note(1047, 0.6))
