#!/usr/bin/env python3
"""Writes the binary form of a text effect file (".fxf"): scripts/fxf_to_binary.py TEXT.fxf BINARY.fxf
The text form is a sequence of "label value..." lines (see the sample client's ClientFX folder)."""
import struct
import sys


def field(text, size):
    data = text.encode("latin-1")[:size]
    return data + b"\0" * (size - len(data))


def main(source, target):
    lines = [line.split() for line in open(source, encoding="latin-1").read().splitlines() if line.strip()]
    pos = 0

    def values():
        nonlocal pos
        words = lines[pos][1:]
        pos += 1
        return words

    out = bytearray()
    groups = int(values()[0])
    out += struct.pack("<I", groups)
    for _ in range(groups):
        name = values()[0]
        effects = int(values()[0])
        phase = int(values()[0])
        out += struct.pack("<I", effects) + field(name, 128) + struct.pack("<I", phase)
        for _ in range(effects):
            kind = values()[0]
            ident = int(values()[0])
            linked = int(values()[0])
            linked_id = int(values()[0])
            node = (values() or [""])[0]
            start = float(values()[0])
            end = float(values()[0])
            value = int(values()[0])
            values(), values(), values()
            count = int(values()[0])
            out += field(kind, 128) + struct.pack("<IiI", ident, linked, linked_id) + field(node, 32)
            out += struct.pack("<ffI", start, end, value) + b"\0" * 12 + struct.pack("<I", count)
            for _ in range(count):
                pname = values()[0]
                ptype = int(values()[0])
                out += bytes([len(pname)]) + pname.encode("latin-1") + struct.pack("<i", ptype)
                if ptype in (0, 3, 7):
                    out += field(values()[0], 128)
                elif ptype == 1:
                    out += struct.pack("<i", int(values()[0]))
                elif ptype in (2, 4, 5):
                    out += b"".join(struct.pack("<f", float(v)) for v in values())
                elif ptype == 6:
                    v = [float(x) for x in values()]
                    packed = 0
                    for shift, number in zip((0, 8, 16, 24), v[1:5]):
                        packed |= (int(number * 255) & 0xFF) << shift
                    out += struct.pack("<fI", v[0], packed)
    open(target, "wb").write(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
