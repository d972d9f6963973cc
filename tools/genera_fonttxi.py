#!/usr/bin/python3
"""Makes the stroke font file FONTTXi from the public-domain Hershey simplex
glyphs (Debian package hershey-fonts-data, file futural.jhf).

The file holds 129 glyphs of 24 values, one number per line (3096 lines).
A value is 255 (end of glyph) or a grid point: bits 4-6 the column 0..7,
bits 0-3 the row 0..15 (rows grow upward), bit 7 set to draw a line from the
previous point, clear to move. Glyph 128 holds the metrics in values 1..5:
W (glyph width in columns), H (rows of the text height), S (gap between
glyphs in columns), X0 (origin column) and Y0 (baseline row).

Each Hershey glyph is snapped to the grid (capitals span the H rows above the
baseline, descenders the rows below it), repeated points are dropped and the
strokes are simplified until they fit in 23 values. The Spanish letters the
character map needs (accented vowels, ñ, Ñ, ü, Ü, ¡, ¿, º, €, £, ç) are
composed from the plain letters and small accent strokes.

Usage: genera_fonttxi.py [futural.jhf] [output]
"""
import math
import os
import sys

W, H, S, X0, Y0 = 6, 9, 1, 0, 3
COLUMNAS, FILAS = 8, 16
# Hershey units per grid step: capitals run from y = -12 to the baseline y = 9.
PASO_Y = 21.0 / H
PASO_X = 3.0
CENTRO_X = 3.0
MAX_VALORES = 23


def lee_jhf(ruta):
    """Glyphs of a .jhf file in order: lists of strokes, each a list of (x, y)."""
    with open(ruta, encoding='latin-1') as f:
        texto = f.read().split('\n')
    glifos = []
    i = 0
    while i < len(texto):
        linea = texto[i]
        i += 1
        if len(linea) < 8:
            continue
        cuenta = int(linea[5:8])
        datos = linea[8:]
        while len(datos) < 2 * cuenta and i < len(texto):
            datos += texto[i]
            i += 1
        pares = [(datos[k], datos[k + 1]) for k in range(0, 2 * cuenta, 2)]
        trazos, actual = [], []
        for a, b in pares[1:]:
            if a == ' ' and b == 'R':
                if actual:
                    trazos.append(actual)
                actual = []
                continue
            actual.append((ord(a) - ord('R'), ord(b) - ord('R')))
        if actual:
            trazos.append(actual)
        glifos.append(trazos)
    return glifos


def a_rejilla(x, y):
    gx = round(CENTRO_X + x / PASO_X)
    gy = round(Y0 + (9 - y) / PASO_Y)
    return min(max(gx, 0), COLUMNAS - 1), min(max(gy, 0), FILAS - 1)


def dist_segmento(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def simplifica(puntos, tol):
    """Douglas-Peucker on one stroke."""
    if len(puntos) < 3:
        return puntos
    peor, indice = 0.0, 0
    for k in range(1, len(puntos) - 1):
        d = dist_segmento(puntos[k], puntos[0], puntos[-1])
        if d > peor:
            peor, indice = d, k
    if peor <= tol:
        return [puntos[0], puntos[-1]]
    return simplifica(puntos[:indice + 1], tol)[:-1] + simplifica(puntos[indice:], tol)


def sin_repetidos(trazo):
    r = []
    for p in trazo:
        if not r or r[-1] != p:
            r.append(p)
    return r


def valores(trazos):
    v = []
    for t in trazos:
        t = sin_repetidos(t)
        if not t:
            continue
        if len(t) == 1:
            t = [t[0], t[0]]  # a dot
        v.append(t[0][0] << 4 | t[0][1])
        for gx, gy in t[1:]:
            v.append(0x80 | gx << 4 | gy)
    return v


def codifica(trazos_hershey, extra=()):
    """Snaps Hershey strokes to the grid and adds strokes already on the grid."""
    rejilla = [[a_rejilla(x, y) for x, y in t] for t in trazos_hershey]
    rejilla += [list(t) for t in extra]
    tol = 0.0
    while True:
        simples = [simplifica(sin_repetidos(t), tol) for t in rejilla]
        v = valores(simples)
        if len(v) <= MAX_VALORES:
            return v
        tol += 0.25


def mueve(trazos, dx=0, dy=0):
    return [[(x + dx, y + dy) for x, y in t] for t in trazos]


def main():
    fuente = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/hershey-fonts/futural.jhf'
    salida = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '..', 'data', 'FONTTXi')
    hershey = lee_jhf(fuente)
    ascii_ = {32 + k: g for k, g in enumerate(hershey[:95])}

    glifos = [[] for _ in range(129)]
    for c in range(33, 127):
        glifos[c] = codifica(ascii_[c])
    glifos[32] = []

    # Accents on the grid: lowercase over the x-height, capitals over the caps.
    agudo = [[(3, 10), (4, 12)]]
    grave = [[(4, 10), (3, 12)]]
    dieresis_min = [[(2, 11), (2, 11)], [(4, 11), (4, 11)]]
    dieresis_may = [[(2, 14), (2, 14)], [(4, 14), (4, 14)]]
    tilde_min = [[(1, 10), (2, 11), (4, 10), (5, 11)]]
    tilde_may = [[(1, 13), (2, 14), (4, 13), (5, 14)]]
    i_sin_punto = [[(3, 3), (3, 9)]]

    def vocal(c, acento):
        if c == 'i':
            return codifica([], i_sin_punto + acento)
        return codifica(ascii_[ord(c)], acento)

    for k, c in enumerate('aeiou'):
        glifos[8 + k] = vocal(c, grave)
        glifos[24 + k] = vocal(c, agudo)
    glifos[29] = vocal('u', dieresis_min)
    glifos[30] = codifica(ascii_[ord('U')], dieresis_may)
    glifos[124] = codifica(ascii_[ord('n')], tilde_min)
    glifos[92] = codifica(ascii_[ord('N')], tilde_may)
    for destino, origen in ((17, '['), (18, '\\'), (19, ']'), (20, '#'), (21, '{'), (22, '|'), (23, '}')):
        glifos[destino] = codifica(ascii_[ord(origen)])
    # Inverted ! and ?: the glyph turned half a turn about the middle of the caps.
    def invertido(c):
        return [[(-x, 6 - y) for x, y in t] for t in ascii_[ord(c)]]
    glifos[91] = codifica(mueve(invertido('!'), dy=0))
    glifos[93] = codifica(invertido('?'))
    # Ordinal º: a small raised o with a bar under it.
    glifos[123] = codifica([], [[(2, 12), (3, 13), (4, 12), (3, 11), (2, 12)], [(2, 10), (4, 10)]])
    # ç: c with a cedilla under it.
    glifos[125] = codifica(ascii_[ord('c')], [[(3, 3), (3, 2), (4, 1), (2, 0)]])
    # €: a C with two bars.
    glifos[16] = codifica([], [[(6, 11), (5, 12), (3, 12), (1, 10), (1, 5), (3, 3), (5, 3), (6, 4)],
                               [(0, 9), (4, 9)], [(0, 7), (4, 7)]])
    # £: a hooked stem with a bar and a foot.
    glifos[35] = codifica([], [[(5, 11), (4, 12), (3, 12), (2, 11), (2, 4), (1, 3), (6, 3)], [(0, 8), (4, 8)]])
    # Code 127 has no character of its own: an empty box marks it.
    glifos[127] = codifica([], [[(1, 3), (1, 12), (5, 12), (5, 3), (1, 3)]])
    glifos[128] = [0, W, H, S, X0, Y0]

    lineas = []
    for g in glifos:
        v = list(g)[:24]
        v += [255] * (24 - len(v))
        lineas.extend(str(x) for x in v)
    assert len(lineas) == 3096
    with open(salida, 'w', newline='\r\n') as f:
        f.write('\n'.join(lineas) + '\n')


if __name__ == '__main__':
    main()
