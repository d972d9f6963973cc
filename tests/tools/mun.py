#!/usr/bin/python3
"""Reader and builder of municipality files (".mun"), written from the file's
layout table alone, with struct, independently of the C++ reader and writer.

    mun.py vuelca ARCHIVO      prints every field, one "name=value" per line,
                               and the state of each reserved range ("cero",
                               "blancos" or "otros"); exits 1 when the file is
                               not 4096 bytes or its check value is wrong
    mun.py crea ARCHIVO CODDEL CODMUN IDINT NORMAS
                               writes a new file with the creation values
                               (date 46368.5, names "MUNI", "DELEG", "FXCC")

Texts are decoded from Windows-1252 with leading and trailing blanks removed.
"""
import struct
import sys

TAM, CONTROL = 4096, 0xB00003DB
CAMPOS = [
    (0, "h", "Normas"), (2, "h", "CodMun"), (4, "h", "CodDel"), (6, "h", "Version"),
    (8, "h", "CodMunFXCC"), (10, "h", "Reserva10"), (12, "h", "Reserva12"), (14, "h", "Reserva14"),
    (16, "h", "Decimales"), (18, "h", "NivelDetalle"), (20, "h", "ModeloCU1"), (22, "h", "Reserva22"),
    (24, "h", "Reserva24"), (26, "h", "ModoTablasSuperficie"), (28, "h", "Reserva28"),
    (30, "h", "Reserva30"), (32, "h", "Reserva32"), (34, "h", "OpcionTrazado"),
    (36, "h", "OpcionFotos"), (38, "h", "Reserva38"), (40, "h", "Reserva40"),
    (42, "h", "AnoCreacion"), (56, "I", "Control"), (60, "i", "Reserva60"),
    (64, "i", "AnchoPapel"), (68, "i", "AltoPapel"),
    (192, "d", "FechaCreacion"), (200, "d", "FechaAux1"), (208, "d", "FechaAux2"),
    (216, "d", "FechaAux3"),
    (224, "4s", "IdInt"), (256, "32s", "Firma"), (288, "32s", "NombreMunicipio"),
    (320, "32s", "NombreDelegacion"), (352, "32s", "NombreMunFXCC"),
]
# Reserved ranges and how a new file fills them.
RESERVADOS = [(44, 12, "0"), (72, 120, "0"), (228, 28, " "), (384, TAM - 384, " ")]
NUEVOS = {"Version": 1, "Reserva14": 2, "Decimales": 2, "Reserva22": 4, "ModoTablasSuperficie": 4,
          "Reserva30": 30, "Reserva32": 2, "OpcionTrazado": 1, "OpcionFotos": 14,
          "Control": CONTROL, "AnchoPapel": 280, "AltoPapel": 194}


def valor(v):
    if isinstance(v, bytes):
        return v.decode("cp1252").strip(" ")
    return repr(v) if isinstance(v, float) else str(v)


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    print("Tamano=%d" % len(datos))
    if len(datos) != TAM:
        print("ERROR tamano")
        return 1
    control = 0
    for off, fmt, nombre in CAMPOS:
        v = struct.unpack_from("<" + fmt, datos, off)[0]
        if nombre == "Control":
            control = v
        print("%s=%s" % (nombre, valor(v)))
    for off, tam, como in RESERVADOS:
        trozo = datos[off:off + tam]
        estado = "cero" if trozo == bytes(tam) else "blancos" if trozo == b" " * tam else "otros"
        print("Reservado%d=%s" % (off, estado))
    if control != CONTROL:
        print("ERROR Control")
        return 1
    return 0


def crea(ruta, coddel, codmun, idint, normas):
    b = bytearray(TAM)
    for off, tam, como in RESERVADOS:
        if como == " ":
            b[off:off + tam] = b" " * tam
    v = dict(NUEVOS)
    v.update(Normas=normas, CodMun=codmun, CodDel=coddel, ModeloCU1=normas, AnoCreacion=2026,
             FechaCreacion=46368.5, FechaAux1=46368.5, FechaAux2=46368.5, FechaAux3=46368.5,
             IdInt=idint, Firma="Selvatro", NombreMunicipio="MUNI", NombreDelegacion="DELEG",
             NombreMunFXCC="FXCC")
    for off, fmt, nombre in CAMPOS:
        x = v.get(nombre, 0)
        if fmt.endswith("s"):
            tam = int(fmt[:-1])
            b[off:off + tam] = x.encode("cp1252")[:tam].ljust(tam, b" ")
        else:
            struct.pack_into("<" + fmt, b, off, x)
    with open(ruta, "wb") as f:
        f.write(b)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "vuelca":
        sys.exit(vuelca(sys.argv[2]))
    if len(sys.argv) == 7 and sys.argv[1] == "crea":
        crea(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], int(sys.argv[6]))
        sys.exit(0)
    print(__doc__)
    sys.exit(2)
