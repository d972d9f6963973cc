#!/usr/bin/python3
"""Writes the user symbol files used as test fixtures (tests/data/pluma).

Layout: a 48-byte header (1, 0xB0000BCD, N, U-1, 0, U, 16, 16*(U+1), the
16-character name) followed by U+1 records of two little-endian doubles.
"""
import os
import struct
import sys

LEVANTA = -999999999999.5


def simbolo(nombre, registros, u, ultimo=None, primero=1):
    n = len(registros) - 1 if ultimo is None else ultimo
    cab = struct.pack('<iIiiiiii', primero, 0xB0000BCD, n, u - 1, 0, u, 16, 16 * (u + 1))
    cab += nombre.encode('cp1252').ljust(16, b' ')[:16]
    cuerpo = b''.join(struct.pack('<dd', x, y) for x, y in registros)
    cuerpo += b'\0' * 16 * (u + 1 - len(registros))
    return cab + cuerpo


def main(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    L = (LEVANTA, LEVANTA)
    casos = {
        # A square of side 1000 around the point, then a stroke to (1000, 0).
        'zsm00007.zsm': simbolo('Cuadrado prueba', [L, (-500, -500), (-500, 500), (500, 500), (500, -500),
                                                    (-500, -500), L, (0, 0), (1000, 0)], 252),
        # First integer not 1: still a symbol.
        'zsm00008.zsm': simbolo('Version 7', [L, (0, 0), (1000, 0)], 252, primero=7),
        # N = 0: one record only, drawn as the circle.
        'zsm00009.zsm': simbolo('Solo uno', [L], 252, ultimo=0),
        # N = -1: nothing to draw.
        'zsm00010.zsm': simbolo('Vacio', [], 252, ultimo=-1),
        # Two vertices with no pen lift between two lines: joined.
        'zsm00011.zsm': simbolo('Unidos', [L, (0, 0), (1000, 0), (1000, 1000)], 252),
    }
    for nombre, datos in casos.items():
        with open(os.path.join(carpeta, nombre), 'wb') as f:
            f.write(datos)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'tests', 'data', 'pluma'))
