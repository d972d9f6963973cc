#!/usr/bin/python3
"""Independent reader of user symbol files ("zsm00007.zsm"), written from the
file's layout alone.

Usage: simbolo.py FILE

Layout (little-endian): eight 32-bit fields (1, the signature 0xB0000BCD,
the last pair in use, the limit, the lower bound 0, the upper bound =
limit + 1, 16 = bytes of a pair, 16 x number of pairs), the name in 16 bytes
of code page 1252, then the pairs (two doubles each) from the lower to the
upper bound. A pair whose coordinates are -999999999999.5 lifts the pen.

Prints the header, the name and every pair in use ("x y" with 6 decimals,
"LEVANTA" for a pen lift), then "libres N" with the number of spare pairs.
Exits 1, with a line "ERROR ..." on its error output, when the file does not
hold what its header announces or a spare pair is not (0, 0).
"""
import struct
import sys

FIRMA = 0xB0000BCD
LEVANTA = -999999999999.5


def main(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < 48:
        print("ERROR corto", file=sys.stderr)
        return 1
    version, firma, ultimo, limite, inferior, superior, tam, bytes_pares = struct.unpack_from("<iIiiiiii", datos, 0)
    nombre = datos[32:48].decode("cp1252", errors="replace")
    print(f"version {version} firma {firma:#x} ultimo {ultimo} limite {limite} inferior {inferior} "
          f"superior {superior} par {tam} bytes {bytes_pares}")
    print(f"nombre '{nombre}'")
    errores = []
    if firma != FIRMA:
        errores.append("firma")
    if superior != limite + 1 or inferior != 0 or tam != 16:
        errores.append("limites")
    pares = superior - inferior + 1
    if bytes_pares != 16 * pares or len(datos) != 48 + 16 * pares:
        errores.append(f"tamaño {len(datos)} para {pares} pares")
    if not -1 <= ultimo <= superior:
        errores.append("ultimo")
    libres = 0
    for i in range(min(pares, (len(datos) - 48) // 16)):
        x, y = struct.unpack_from("<dd", datos, 48 + 16 * i)
        if i <= ultimo:
            print("LEVANTA" if x == LEVANTA and y == LEVANTA else f"{x:.6f} {y:.6f}")
        else:
            libres += 1
            if x != 0 or y != 0:
                errores.append(f"par libre {i} no nulo")
    print(f"libres {libres}")
    for e in errores:
        print("ERROR " + e, file=sys.stderr)
    return 1 if errores else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
