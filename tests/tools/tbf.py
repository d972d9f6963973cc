#!/usr/bin/python3
"""Reader and builder of code transformation tables (".tbf"), written from
the file's layout alone.

    tbf.py vuelca TABLA     prints the header and every slot; exits 1 when
                            the file does not hold what its header announces
    tbf.py construye TABLA ULTIMO LIMITE HUECOS [INTERNO EXTERNO]...
                            writes a table with the given last used slot,
                            growth mark and number of slots, a slot per pair
                            of codes in order ("" "" for a deleted slot),
                            then zero slots up to HUECOS

Layout: a header of eight little-endian 32-bit integers (1, the signature
0xF0000ABF, the last used slot, the growth mark, the lower bound 0, the
upper bound, the slot length 48 and the bytes of all slots), then the slots:
the system code in 16 bytes and the external code in 32, Windows-1252,
padded with blanks. A slot that never held a pair is 48 zero bytes, a
deleted one 48 blanks.

Output of vuelca: a line "cabecera" with the eight header integers and the
file's size, then a line per slot: index, its state ("nunca", "borrado" or
"usado") and, for a used one, the two codes without trailing blanks
decoded from Windows-1252 (a NUL byte shown as \\0), separated by tabs. Each inconsistency is a line "ERROR what".
"""
import struct
import sys

CABECERA = struct.Struct("<iIiiiiii")
INTERNO = 16
EXTERNO = 32
HUECO = INTERNO + EXTERNO
FIRMA = 0xF0000ABF


def texto(campo):
    """A field without its trailing blanks, NUL bytes shown as \\0."""
    return campo.rstrip(b" ").decode("cp1252", "replace").replace("\0", "\\0")


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < CABECERA.size:
        print("ERROR cabecera corta")
        return 1
    (primero, firma, ultimo, limite, inferior, superior, longitud,
     bytes_huecos) = CABECERA.unpack_from(datos, 0)
    print("cabecera\t%d\t0x%08X\t%d\t%d\t%d\t%d\t%d\t%d\t%d" % (
        primero, firma, ultimo, limite, inferior, superior, longitud,
        bytes_huecos, len(datos)))
    errores = []
    huecos = superior - inferior + 1
    if primero != 1:
        errores.append("primer entero")
    if firma != FIRMA:
        errores.append("firma")
    if inferior != 0:
        errores.append("limite inferior")
    if longitud != HUECO:
        errores.append("longitud de hueco")
    if bytes_huecos != HUECO * huecos:
        errores.append("bytes de huecos")
    if not -1 <= ultimo < huecos:
        errores.append("ultimo")
    if limite > huecos - 2:
        errores.append("marca de ampliacion")
    if len(datos) != CABECERA.size + HUECO * max(huecos, 0):
        errores.append("longitud del archivo")
        huecos = min(huecos, (len(datos) - CABECERA.size) // HUECO)
    for i in range(max(huecos, 0)):
        bruto = datos[CABECERA.size + i * HUECO:CABECERA.size + (i + 1) * HUECO]
        if bruto == bytes(HUECO):
            estado = "nunca"
        elif bruto == b" " * HUECO:
            estado = "borrado"
        else:
            estado = "usado"
        if i > ultimo and estado != "nunca":
            errores.append("hueco %d tras el ultimo" % i)
        interno = texto(bruto[:INTERNO]) if estado == "usado" else ""
        externo = texto(bruto[INTERNO:]) if estado == "usado" else ""
        print("%d\t%s\t%s\t%s" % (i, estado, interno, externo))
    for e in errores:
        print("ERROR " + e)
    return 1 if errores else 0


def campo(texto, ancho):
    return texto.encode("cp1252")[:ancho].ljust(ancho, b" ")


def construye(ruta, ultimo, limite, huecos, codigos):
    if len(codigos) % 2:
        raise SystemExit("los codigos van por pares")
    pares = [(codigos[i], codigos[i + 1]) for i in range(0, len(codigos), 2)]
    if len(pares) > huecos:
        raise SystemExit("mas pares que huecos")
    cuerpo = b"".join(campo(a, INTERNO) + campo(b, EXTERNO) for a, b in pares)
    cuerpo += bytes(HUECO * (huecos - len(pares)))
    with open(ruta, "wb") as f:
        f.write(CABECERA.pack(1, FIRMA, ultimo, limite, 0, huecos - 1, HUECO,
                              HUECO * huecos))
        f.write(cuerpo)
    return 0


def main(args):
    if len(args) == 2 and args[0] == "vuelca":
        return vuelca(args[1])
    if len(args) >= 5 and args[0] == "construye":
        return construye(args[1], int(args[2]), int(args[3]), int(args[4]),
                         args[5:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
