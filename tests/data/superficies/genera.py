#!/usr/bin/python3
"""Makes the surface fixtures from the graphic file of one element of each
kind written by the independent builder (tests/tools/slv.py): its one
surface record is damaged in one field at a time.

    /usr/bin/python3 tests/data/superficies/genera.py tests/data/superficies
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import slv  # noqa: E402


def inicio_seccion(b, tipo):
    """Offset of the data of a section: after the header, the directory of
    DirSuperior + 1 entries and the sections stored before it."""
    dir_ultimo, = struct.unpack_from("<i", b, 44)
    dir_superior, = struct.unpack_from("<i", b, 56)
    pos = 2048 + 32 * (dir_superior + 1)
    for i in range(dir_ultimo + 1):
        t, _, _, _, _, _, tam, _ = struct.unpack_from("<8i", b, 2048 + 32 * i)
        if t == tipo:
            return pos
        pos += tam
    raise ValueError("sin sección %d" % tipo)


def con_campo(desplazamiento, valor):
    b = bytearray(slv.con_elementos())
    struct.pack_into("<i", b, inicio_seccion(b, 51) + desplazamiento, valor)
    return bytes(b)


def main(carpeta):
    casos = {
        # First polygon line 5 while the surface list holds one entry.
        "serie_fuera.slv": con_campo(20, 5),
        # Centroid link to element 500 of a table of 12.
        "centroide_fuera.slv": con_campo(16, 500),
    }
    for nombre, datos in casos.items():
        with open(os.path.join(carpeta, nombre), "wb") as f:
            f.write(datos)


if __name__ == "__main__":
    main(sys.argv[1])
