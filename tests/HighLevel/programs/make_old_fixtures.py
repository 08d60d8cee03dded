#!/usr/bin/env python3
"""Writes the program files of older chunk layouts that the program file tests load (old_versions.kvx)."""
import struct
import os

def info(name, fmt, synth, version, seq_on_off):
    b = bytearray(64)
    b[0] = fmt
    b[1:1 + len(name)] = name.encode()
    b[15:19] = struct.pack('<I', version)
    b[19:26] = b'Unknown'
    b[31] = 14
    b[32:36] = struct.pack('<I', synth)
    b[36:43] = b'Unknown'
    b[49:52] = bytes([15, 15, 15])
    b[53] = seq_on_off
    b[56:64] = bytes([1, 2, 3, 4, 9, 0, 0, 0])
    return bytes(b)

def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out

def chunk(level, version, instance, kind, size, words=None):
    w = [0] * size
    w[0] = level | version << 8
    w[1] = instance | kind << 8
    w[2] = size
    for k, v in (words or {}).items():
        w[k] = v
    return struct.pack('<%dh' % size, *[x - 65536 if x > 32767 else x for x in w])

def entry(src_level, src_kind, src_inst, src_port, dst_level, dst_kind, dst_inst, dst_port, polarity, amount, tag=0):
    return [src_level << 8, src_kind | src_inst << 8, src_port, polarity | dst_level << 8,
            dst_kind | dst_inst << 8, dst_port | tag << 8, amount, 0]

chunks = []
chunks.append(chunk(0, 1, 0, 6, 20, {3: 0, 12: 777, 16: 555}))                        # envelope 14, v1
chunks.append(chunk(0, 2, 0, 3, 21, {3: 0, 10: 9000, 13: 1}))                          # oscillator 1, v2
chunks.append(chunk(0, 4 + 1, 1, 3, 23, {3: 0, 10: 1234}))                             # oscillator 2, newer v5
chunks.append(chunk(0, 3, 0, 2, 24, merge({3: 0, 4: 4, 5: 5, 6: 6, 7: 7}, {i: 100 + i for i in range(8, 24)})))
chunks.append(chunk(1, 1, 0, 48, 20, {i: 999 for i in range(3, 20)}))                 # FX mixer, v1
chunks.append(chunk(1, 1, 0, 45, 25, {i: 200 + i for i in range(3, 25)}))             # program header, v1
chunks.append(chunk(1, 1, 0, 47, 12, {i: 300 + i for i in range(3, 12)}))             # program inputs, v1
chunks.append(chunk(0, 1, 0, 13, 14, {3: 1, 7: 70, 13: 130}))                         # ring modulator, v1
chunks.append(chunk(0, 1, 0, 16, 28, merge({3: 0, 9: 90, 26: 2600, 27: 2700},
                                           {11 + i: 1100 + i for i in range(15)})))  # joystick mixer, v1
chunks.append(chunk(0, 1, 0, 73, 9, {3: 0, 7: 70, 8: 80}))                            # CV modulator 44, v1
chunks.append(chunk(1, 1, 0, 52, 41, merge({i: 500 + i for i in range(3, 30)},
                                           {i: 600 + i for i in range(30, 41)})))    # macro, v1
chunks.append(chunk(1, 1, 0, 51, 92, {4 + 11 * g + i: 1000 * g + i for g in range(8) for i in range(11)}))
chunks.append(chunk(1, 1, 0, 66, 26, merge({3: 0, 9: 99}, {11 + 3 * k: 8128 for k in range(5)},
                                           {12 + 3 * k: 8128 for k in range(5)})))   # Env2D, v1
chunks.append(chunk(0, 1, 0, 72, 25, {3: 0, 7: 2, 24: 2424}))                         # tone wheels 42, v1
connections = []
connections += entry(1, 48, 0, 0, 1, 62, 0, 0, 0, 16256)      # from the FX mixer: dropped by v1
connections += entry(0, 8, 0, 0, 0, 73, 0, 0, 0, 100)         # LFO 26 -> CVMod 44 input 0
connections += entry(0, 6, 0, 0, 0, 7, 0, 1, 1, 12000)        # envelope 14 -> output 22 input 1
connections += entry(0, 8, 0, 0, 1, 49, 1, 2, 0, 8000)        # into an effect slot: dropped by v1
chunks.append(struct.pack('<3H', 1 | 1 << 8, 50 << 8, 3 + len(connections)) +
              struct.pack('<%dH' % len(connections), *connections))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'old_versions.kvx'), 'wb') as f:
    f.write(b'PGM KALVEX\0' + info('Old Layouts', 32, 3, 5, 1) + b''.join(chunks))
