#!/usr/bin/python3
"""Reader and builder of reference image lists (".lir"), written from the
file's layout alone.

    lir.py vuelca LISTA     prints the header and every record; exits 1 when
                            the file does not hold what its header announces
    lir.py construye LISTA ULTIMO LIMITE [NOMBRE XMIN YMIN XMAX YMAX]...
                            writes a list with the given last used record and
                            growth mark, a record per group of a name and four
                            values ("-" for a record never used, "" for a
                            deleted one), then zero records up to the mark + 1
    lir.py cabecera LISTA FIRMA ULTIMO LIMITE SUPERIOR REGISTROS
                            writes a header alone with these values and that
                            many zero records (whatever the header says)

Output of vuelca: a line "cabecera" with the eight header integers and the
file's size, then a line per record: index, the state of its name ("nunca"
when the 160 bytes are all zero, "borrado" for a name of blanks, "usado"
otherwise), the name without trailing blanks decoded from Windows-1252, and
XMin YMin XMax YMax as Python's repr of each double, separated by tabs.
"""
import struct
import sys

CABECERA = struct.Struct("<iIiiiiii")
REGISTRO = struct.Struct("<4d128s")
FIRMA = 0xD00005E7


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < CABECERA.size:
        print("ERROR cabecera corta")
        return 1
    (primero, firma, ultimo, limite, inferior, superior, longitud,
     bytes_registros) = CABECERA.unpack_from(datos, 0)
    print("cabecera\t%d\t0x%08X\t%d\t%d\t%d\t%d\t%d\t%d\t%d" % (
        primero, firma, ultimo, limite, inferior, superior, longitud,
        bytes_registros, len(datos)))
    errores = []
    if firma != FIRMA:
        errores.append("firma")
    if longitud != REGISTRO.size:
        errores.append("longitud de registro")
    registros = superior - inferior + 1
    if bytes_registros != REGISTRO.size * registros:
        errores.append("bytes de registros")
    if not -1 <= ultimo <= superior:
        errores.append("ultimo")
    if len(datos) != CABECERA.size + REGISTRO.size * max(registros, 0):
        errores.append("longitud del archivo")
        registros = min(registros, (len(datos) - CABECERA.size) // REGISTRO.size)
    for i in range(max(registros, 0)):
        base = CABECERA.size + i * REGISTRO.size
        bruto = datos[base:base + REGISTRO.size]
        *valores, nombre = REGISTRO.unpack(bruto)
        if bruto == bytes(REGISTRO.size):
            estado = "nunca"
        elif nombre.strip(b" ") == b"":
            estado = "borrado"
        else:
            estado = "usado"
        print("\t".join([str(i), estado, nombre.rstrip(b" \0").decode("cp1252")] +
                        [repr(v) for v in valores]))
    for e in errores:
        print("ERROR " + e)
    return 1 if errores else 0


def construye(ruta, ultimo, limite, resto):
    registros = []
    while resto:
        nombre = resto.pop(0)
        if nombre == "-":
            registros.append(bytes(REGISTRO.size))
            continue
        valores = [float(resto.pop(0)) for _ in range(4)]
        registros.append(REGISTRO.pack(*valores, nombre.encode("cp1252").ljust(128, b" ")))
    while len(registros) < limite + 2:
        registros.append(bytes(REGISTRO.size))
    cabecera = CABECERA.pack(1, FIRMA, ultimo, limite, 0, len(registros) - 1,
                             REGISTRO.size, REGISTRO.size * len(registros))
    open(ruta, "wb").write(cabecera + b"".join(registros))
    return 0


def cabecera(ruta, firma, ultimo, limite, superior, registros):
    datos = CABECERA.pack(1, firma, ultimo, limite, 0, superior, REGISTRO.size,
                          (REGISTRO.size * (superior + 1)) & 0x7FFFFFFF)
    open(ruta, "wb").write(datos + bytes(REGISTRO.size * registros))
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "vuelca":
        sys.exit(vuelca(sys.argv[2]))
    if len(sys.argv) >= 5 and sys.argv[1] == "construye":
        sys.exit(construye(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:]))
    if len(sys.argv) == 8 and sys.argv[1] == "cabecera":
        sys.exit(cabecera(sys.argv[2], int(sys.argv[3], 0), int(sys.argv[4]), int(sys.argv[5]),
                          int(sys.argv[6]), int(sys.argv[7])))
    print(__doc__)
    sys.exit(2)
