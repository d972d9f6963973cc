#!/usr/bin/python3
"""Reader and builder of the text form (".tba") of code transformation
tables, written from the file's rules alone.

    tba.py vuelca TEXTO     prints the pairs an import into an empty table
                            takes, in file order, one a line: the system
                            code and the external code, trimmed, separated
                            by a tab (decoded from Windows-1252)
    tba.py escribe DESTINO [LINEA]...
                            writes the lines in Windows-1252, each ended by
                            CR LF; a line "INTERNO|EXTERNO" becomes a record
                            line (16 + 32 characters, blank-padded), any
                            other line is written as it is

Rules: a line ends at CR followed by LF or at CR alone; an LF alone belongs
to the line. A record line has exactly 48 characters: 1-16 the system code,
17-48 the external code, both trimmed of blanks. Lines of another length,
and records with an empty code, are skipped; a pair already taken is taken
once.
"""
import sys

INTERNO = 16
EXTERNO = 32


def lineas(datos):
    actual = bytearray()
    hay = False
    i = 0
    while i < len(datos):
        c = datos[i:i + 1]
        if c == b"\r":
            yield bytes(actual)
            actual = bytearray()
            hay = False
            if datos[i + 1:i + 2] == b"\n":
                i += 1
        else:
            actual += c
            hay = True
        i += 1
    if hay:
        yield bytes(actual)


def vuelca(ruta):
    vistos = set()
    for linea in lineas(open(ruta, "rb").read()):
        if len(linea) != INTERNO + EXTERNO:
            continue
        par = (linea[:INTERNO].strip(b" "), linea[INTERNO:].strip(b" "))
        if not par[0] or not par[1] or par in vistos:
            continue
        vistos.add(par)
        print("%s\t%s" % (par[0].decode("cp1252"), par[1].decode("cp1252")))
    return 0


def escribe(ruta, textos):
    with open(ruta, "wb") as f:
        for t in textos:
            if "|" in t:
                a, b = t.split("|", 1)
                t = a.ljust(INTERNO)[:INTERNO] + b.ljust(EXTERNO)[:EXTERNO]
            f.write(t.encode("cp1252") + b"\r\n")
    return 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "vuelca":
        return vuelca(sys.argv[2])
    if len(sys.argv) >= 3 and sys.argv[1] == "escribe":
        return escribe(sys.argv[2], sys.argv[3:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
