"""The 64-bit picture key of the catalogue archive, computed exactly as the programs do."""


def _wrap32(value):
    """Reduces an integer to signed 32-bit two's complement."""
    value &= 0xFFFFFFFF
    return value - 0x100000000 if value & 0x80000000 else value


def _trunc_div(a, b):
    """Integer division truncating toward zero (as C does), not toward minus infinity."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def make_image_key(ident, a, b, c, d, e):
    """Digit groups id, a (2), b, c (1 each), d (2), e (3). Body parts (a == 3) carry the
    frame number in the id's thousands. The part before the last factor 1000 wraps in
    signed 32-bit arithmetic, like the programs' own computation."""
    if a == 3:
        e = _trunc_div(ident, 1000)
        ident = ident - _trunc_div(ident, 1000) * 1000
    t = _wrap32(ident * 100 + a)
    t = _wrap32(t * 10 + b)
    t = _wrap32(t * 10 + c)
    t = _wrap32(t * 100 + d)
    return t * 1000 + e
