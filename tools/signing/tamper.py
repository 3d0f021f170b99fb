#!/usr/bin/env python3
"""Copies a signed program with one byte of its code changed, so its signature no longer matches.
    tamper.py IN OUT"""
import sys

data = bytearray(open(sys.argv[1], "rb").read())
# Well inside the first section, away from the headers and the signature at the end.
data[0x600] ^= 0xFF
open(sys.argv[2], "wb").write(bytes(data))
