#!/usr/bin/python3
"""Reader of graphic-file lists (".lag"), written from the file's layout alone.

    lag.py vuelca LISTA     prints the header and every slot; exits 1 when the
                            file does not hold what its header announces

Output: a line "cabecera" with the eight header integers and the file's size,
then a line per slot: index, the four numbers, the state of the name field
("nunca" when all 160 bytes are zero, "borrado" for a name of blanks, "usado"
otherwise), the sheet code and the name, trailing blanks removed, decoded from
Windows-1252, separated by tabs.
"""
import struct
import sys

CABECERA = struct.Struct("<iIiiiiii")
SLOT = struct.Struct("<iiii16s128s")


def texto(campo):
    return campo.rstrip(b" \0").decode("cp1252")


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < CABECERA.size:
        print("ERROR cabecera corta")
        return 1
    (version, firma, ultimo, capacidad, primero, ultimo_indice,
     longitud, bytes_registros) = CABECERA.unpack_from(datos, 0)
    print("cabecera\t%d\t0x%08X\t%d\t%d\t%d\t%d\t%d\t%d\t%d" % (
        version, firma, ultimo, capacidad, primero, ultimo_indice, longitud,
        bytes_registros, len(datos)))
    errores = []
    if firma & 0xFFFFFF00 != 0xD0000E00:
        errores.append("firma")
    if longitud != SLOT.size:
        errores.append("longitud de registro")
    slots = ultimo_indice - primero + 1
    if bytes_registros != SLOT.size * slots:
        errores.append("bytes de registros")
    if len(datos) != CABECERA.size + SLOT.size * slots:
        errores.append("tamaño del archivo")
    if not -1 <= ultimo <= ultimo_indice:
        errores.append("último registro")
    for i in range(max(0, min(slots, (len(datos) - CABECERA.size) // SLOT.size))):
        desde = CABECERA.size + i * SLOT.size
        crudo = datos[desde:desde + SLOT.size]
        pol, zona, ent, res, plano, archivo = SLOT.unpack(crudo)
        if crudo == bytes(SLOT.size):
            estado = "nunca"
        elif archivo.strip(b" ") == b"":
            estado = "borrado"
        else:
            estado = "usado"
        print("%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s" % (
            i, pol, zona, ent, res, estado, texto(plano), texto(archivo)))
    for e in errores:
        print("ERROR " + e)
    return 1 if errores else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "vuelca":
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(vuelca(sys.argv[2]))
