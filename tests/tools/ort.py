#!/usr/bin/python3
"""Reader and builder of orthophoto reference lists (".ort"), written from the
file's layout alone.

    ort.py vuelca LISTA     prints the header and every slot; exits 1 when the
                            file does not hold what its header announces
    ort.py construye LISTA PRIMERO ULTIMO LIMITE [NOMBRE X... ]...
                            writes a list whose first Long is PRIMERO, with the
                            given last used slot and threshold, and a slot per
                            group of a name and eight corners ("-" for a slot
                            never used), then up to the threshold + 1 free slots

Output of vuelca: a line "cabecera" with the eight header integers and the
file's size, then a line per slot: index, the state of its name ("nunca" when
the 80 bytes are all zero, "borrado" for a name of blanks, "usado" otherwise),
the name without trailing blanks decoded from Windows-1252, and the eight
corners XNO YNO XNE YNE XSE YSE XSO YSO as Python's repr of each double,
separated by tabs.
"""
import struct
import sys

CABECERA = struct.Struct("<iIiiiiii")
SLOT = struct.Struct("<8d16s")
MAGIA = 0xE0000CDE


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < CABECERA.size:
        print("ERROR cabecera corta")
        return 1
    (primero, magia, ultimo, limite, inferior, superior, longitud,
     bytes_registros) = CABECERA.unpack_from(datos, 0)
    print("cabecera\t%d\t0x%08X\t%d\t%d\t%d\t%d\t%d\t%d\t%d" % (
        primero, magia, ultimo, limite, inferior, superior, longitud,
        bytes_registros, len(datos)))
    errores = []
    if magia != MAGIA:
        errores.append("magia")
    if longitud != SLOT.size:
        errores.append("longitud de registro")
    slots = superior - inferior + 1
    if bytes_registros != SLOT.size * slots:
        errores.append("bytes de registros")
    if not -1 <= ultimo <= superior:
        errores.append("ultimo")
    if len(datos) < CABECERA.size + SLOT.size * max(slots, 0):
        errores.append("archivo corto")
        slots = (len(datos) - CABECERA.size) // SLOT.size
    for i in range(max(slots, 0)):
        base = CABECERA.size + i * SLOT.size
        bruto = datos[base:base + SLOT.size]
        *esquinas, nombre = SLOT.unpack(bruto)
        if bruto == bytes(SLOT.size):
            estado = "nunca"
        elif nombre.strip(b" ") == b"":
            estado = "borrado"
        else:
            estado = "usado"
        print("\t".join([str(i), estado, nombre.rstrip(b" \0").decode("cp1252")] +
                        [repr(v) for v in esquinas]))
    for e in errores:
        print("ERROR " + e)
    return 1 if errores else 0


def construye(ruta, primero, ultimo, limite, resto):
    slots = []
    while resto:
        nombre = resto.pop(0)
        if nombre == "-":
            slots.append(bytes(SLOT.size))
            continue
        esquinas = [float(resto.pop(0)) for _ in range(8)]
        slots.append(SLOT.pack(*esquinas, nombre.encode("cp1252").ljust(16, b" ")))
    while len(slots) < limite + 2:
        slots.append(bytes(SLOT.size))
    cabecera = CABECERA.pack(primero, MAGIA, ultimo, limite, 0, len(slots) - 1,
                             SLOT.size, SLOT.size * len(slots))
    open(ruta, "wb").write(cabecera + b"".join(slots))
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "vuelca":
        sys.exit(vuelca(sys.argv[2]))
    if len(sys.argv) >= 6 and sys.argv[1] == "construye":
        sys.exit(construye(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                           int(sys.argv[5]), sys.argv[6:]))
    print(__doc__)
    sys.exit(2)
