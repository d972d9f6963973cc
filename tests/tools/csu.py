#!/usr/bin/python3
"""Reader of CSU files and builder of VIA-DGC street files, written from the
files' layouts alone.

    csu.py vuelca ARCHIVO.csu
        checks that every line is 94 characters ended by CR LF with the
        record type's two figures in columns 1-2, and prints the header and
        street records: "00<TAB>name" and "91<TAB>number<TAB>type<TAB>name
        <TAB>axis code", fields trimmed, decoded from Windows-1252 (as the
        list's export writes them); other record types as "NN". Each fault
        is a line "ERROR line n: what"; exits 1 when there is any.
    csu.py vas DESTINO FORMA MUNICIPIO:NUMERO:TIPO:NOMBRE...
        writes a VIA-DGC file of type-82 records of 120 characters
        (municipality 7-9, street number 13-17, street type 35-39, name
        40-64, Windows-1252) in the form FORMA: "lineas" (CR LF after each
        record), "lf" (LF after each) or "fija" (records back to back).

Columns are counted from 1. CSU street record: 17-26 the number, 32-37 the
street type, 38-78 the name, 79-94 the axis code.
"""
import sys

LARGO_CSU = 94
LARGO_VAS = 120


def campo(linea, a, b):
    return linea[a - 1:b].decode("cp1252").strip(" ")


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    errores = 0
    partes = datos.split(b"\r\n")
    if partes and partes[-1] == b"":
        partes.pop()
    else:
        print("ERROR line %d: no CR LF at the end of the file" % len(partes))
        errores += 1
    for n, linea in enumerate(partes, 1):
        if len(linea) != LARGO_CSU:
            print("ERROR line %d: %d characters" % (n, len(linea)))
            errores += 1
            continue
        tipo = linea[:2]
        if not tipo.isdigit():
            print("ERROR line %d: record type %r" % (n, tipo))
            errores += 1
            continue
        if tipo == b"00":
            print("00\t%s" % campo(linea, 3, 94))
        elif tipo == b"91":
            print("91\t%s\t%s\t%s\t%s" % (campo(linea, 17, 26), campo(linea, 32, 37), campo(linea, 38, 78),
                                         campo(linea, 79, 94)))
        else:
            print(tipo.decode("ascii"))
    return 1 if errores else 0


def vas(ruta, forma, registros):
    fin = {"lineas": b"\r\n", "lf": b"\n", "fija": b""}[forma]
    with open(ruta, "wb") as f:
        for r in registros:
            municipio, numero, tipo, nombre = r.split(":", 3)
            linea = bytearray(b" " * LARGO_VAS)
            linea[0:2] = b"82"
            linea[6:9] = municipio.rjust(3, "0").encode("ascii")
            linea[12:17] = numero.rjust(5, "0").encode("ascii")
            linea[34:39] = tipo.ljust(5)[:5].encode("cp1252")
            linea[39:64] = nombre.ljust(25)[:25].encode("cp1252")
            f.write(bytes(linea) + fin)
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "vuelca":
        return vuelca(sys.argv[2])
    if len(sys.argv) >= 4 and sys.argv[1] == "vas":
        return vas(sys.argv[2], sys.argv[3], sys.argv[4:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
