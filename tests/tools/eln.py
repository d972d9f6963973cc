#!/usr/bin/python3
"""Builder, dumper and checker of linear-entity lists (".eln") for the tests.

Written from the file's layout tables alone, with struct, independently of
the C++ reader and writer. Run it with /usr/bin/python3:

    eln.py check list.eln        # "OK", or the faults found (exit status 1)
    eln.py dump list.eln         # the header and the used slots as JSON
    eln.py build spec.json out.eln

A build spec is {"ultimo": n, "capacidad": c, "registros": [[numero,
reserva1, codigo, siglas, nombre, reserva2], ...]}; the record table gets
capacidad + 2 slots, slots not given are zero-filled. Texts are code page 1252.
"""
import json
import struct
import sys

FIRMA = 0xC00007A4
CABECERA = struct.Struct("<iIiiiiii")   # 1, signature, last, capacity, lower, upper, 96, block size
REGISTRO = struct.Struct("<ii16s6s56s10s")
CAMPOS = ("Numero", "Reserva1", "CodigoEje", "Siglas", "NombreVia", "Reserva2")
assert CABECERA.size == 32 and REGISTRO.size == 96


def texto(b):
    return b.split(b"\0", 1)[0].decode("cp1252").rstrip(" ")


def lee(ruta):
    datos = open(ruta, "rb").read()
    if len(datos) < 32:
        raise ValueError("shorter than the header: %d bytes" % len(datos))
    cab = CABECERA.unpack_from(datos, 0)
    regs = []
    for i in range(max(cab[5] + 1, 0)):
        pos = 32 + 96 * i
        if pos + 96 > len(datos):
            break
        regs.append((REGISTRO.unpack_from(datos, pos), datos[pos:pos + 96]))
    return datos, cab, regs


def comprueba(ruta):
    fallos = []
    datos, cab, regs = lee(ruta)
    uno, firma, ultimo, capacidad, inferior, superior, largo, bloque = cab
    esperado = {"uno": (uno, 1), "firma": (firma, FIRMA), "inferior": (inferior, 0), "largo": (largo, 96),
                "superior": (superior, capacidad + 1), "bloque": (bloque, (superior + 1) * 96)}
    for nombre, (hay, debe) in esperado.items():
        if hay != debe:
            fallos.append("%s: %r, expected %r" % (nombre, hay, debe))
    if len(datos) != 32 + (superior + 1) * 96:
        fallos.append("size %d, header announces %d" % (len(datos), 32 + (superior + 1) * 96))
    if not -1 <= ultimo < capacidad:
        fallos.append("last used slot %d outside -1 .. capacity-1 (%d)" % (ultimo, capacidad - 1))
    if (capacidad - 62) % 64 != 0:
        fallos.append("capacity %d is not 62 + 64 k" % capacidad)
    for i, (r, crudo) in enumerate(regs):
        if i > ultimo:
            if any(crudo):
                fallos.append("spare slot %d is not zero-filled" % i)
            continue
        if r[1] != 0:
            fallos.append("slot %d: Reserva1 %d" % (i, r[1]))
        for k, n in ((2, 16), (3, 6), (4, 56), (5, 10)):
            if b"\0" in r[k]:
                fallos.append("slot %d: %s holds NUL" % (i, CAMPOS[k]))
        if r[0] == 0 or r[0] < -1:
            fallos.append("slot %d: number %d in a used slot" % (i, r[0]))
    return fallos


def vuelca(ruta):
    _, cab, regs = lee(ruta)
    usados = [dict(zip(CAMPOS, (r[0], r[1]) + tuple(texto(t) for t in r[2:]))) for r, _ in regs[:cab[2] + 1]]
    return {"uno": cab[0], "firma": cab[1], "ultimo": cab[2], "capacidad": cab[3], "inferior": cab[4],
            "superior": cab[5], "largo": cab[6], "bloque": cab[7], "registros": usados}


def construye(spec, salida):
    capacidad = spec.get("capacidad", 62)
    superior = spec.get("superior", capacidad + 1)
    regs = spec.get("registros", [])
    ultimo = spec.get("ultimo", len(regs) - 1)
    out = bytearray(CABECERA.pack(1, FIRMA, ultimo, capacidad, 0, superior, 96, (superior + 1) * 96))
    for i in range(superior + 1):
        if i < len(regs):
            n, r1, c, s, v, r2 = regs[i]
            out += REGISTRO.pack(n, r1, *(t.encode("cp1252").ljust(w, b" ")[:w]
                                          for t, w in ((c, 16), (s, 6), (v, 56), (r2, 10))))
        else:
            out += bytes(96)
    open(salida, "wb").write(out)


if __name__ == "__main__":
    orden = sys.argv[1]
    if orden == "check":
        f = comprueba(sys.argv[2])
        print("\n".join(f) if f else "OK")
        sys.exit(1 if f else 0)
    elif orden == "dump":
        print(json.dumps(vuelca(sys.argv[2]), ensure_ascii=False, indent=1))
    elif orden == "build":
        construye(json.load(open(sys.argv[2], encoding="utf-8")), sys.argv[3])
    else:
        sys.exit("usage: eln.py check|dump FILE | build SPEC OUT")
