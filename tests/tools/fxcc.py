#!/usr/bin/python3
"""Builder and reader of sketch exchange folders (FXCC, FXCU1, FXCR), written
from the format's tables alone with the standard library, independently of
the C++ import.

    fxcc.py build SPEC CARPETA   makes the exchange folder CARPETA from the
                                 JSON description SPEC (below)
    fxcc.py dump ARCHIVO         prints an expediente ".ASC" field by field,
                                 one "name=value" per line; a ".eln" or a
                                 ".mun" goes to eln.py or mun.py; an import
                                 summary ("<del><mun>U.TXT", "R" or "V")
                                 one parcel a line, its fields by name

The description:

    {"disposicion": "urbana1" | "urbana2" | "rustica",
     "parcelas": [{"ref": 14 characters,
                   "campos": {field: value, ...},     fields of the .ASC (below)
                   "plantas": [{"simboliza": 1, "nombre": "PLANTA BAJA",
                                "usos": [["A", "100"], ...]}, ...],
                   "fotos": number of small JPEG files,
                   "dxf": [{"capa": "PG-LP", "linea": [[x, y], ...]} |
                           {"capa": "PS1-TL", "texto": "1", "punto": [x, y]}]}]}

Fields of the expediente, in file order (line numbers from 1): the values
are written as given; a missing one takes the default below. Texts are coded
in the DOS code page 850 and lines end with CR LF.
"""
import json
import os
import struct
import sys
import zlib

CAMPOS = [
    ("Delegacion", "28"), ("NombreDelegacion", "MADRID"), ("Municipio", "079"), ("NombreMunicipio", "MADRID"),
    ("CodigoVia", "345"), ("TipoVia", "CL"), ("NombreVia", "MAYOR"), ("Policia", "12"), ("Duplicado", ""),
    ("RefParcela", None), ("RefPlano", None),
    ("MarcaDR", "DR"), ("CodigoDR", "0"), ("ViaDR", ""),
    ("MarcaIZ", "IZ"), ("CodigoIZ", "0"), ("ViaIZ", ""),
    ("MarcaFD", "FD"), ("CodigoFD", "0"), ("ViaFD", ""),
    ("EscalaCaptura", "500"), ("Fecha", "05/03/2019"), ("SpfParcela", "100"), ("SpfSobreRasante", "100"),
    ("SpfBajoRasante", "0"), ("SpfConstruida", "100"),
]
EXPEDIENTE = [("AñoExpediente", "2019"), ("RefExpediente", "EXP1"), ("EntidadColaboradora", "1")]


def lineas_asc(ref, rustica, campos, plantas):
    partes = {"RefParcela": ref[-5:] if rustica else ref[:7], "RefPlano": ref[:9] if rustica else ref[-7:]}
    out = []
    for nombre, defecto in CAMPOS:
        out.append(str(campos.get(nombre, partes.get(nombre, defecto))))
    out.append(str(campos.get("NumPlantas", len(plantas))))
    for p in plantas:
        out.append(str(p.get("simboliza", 1)))
        out.append(p.get("nombre", "PLANTA"))
        usos = p.get("usos", [])
        out.append(str(p.get("numusos", len(usos))))
        for u in usos:
            out.extend(u)
    if campos.get("ConExpediente", True):
        out.append("EXPEDIENTE")
        for nombre, defecto in EXPEDIENTE:
            out.append(str(campos.get(nombre, defecto)))
    return out


def jpeg_minimo():
    """A 1 x 1 grey baseline JPEG."""
    return bytes.fromhex(
        "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c1912130f14"
        "1d1a1f1e1d1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffc0000b080001000101011100"
        "ffc4001f0000010501010101010100000000000000000102030405060708090a0bffc400b5100002010303020403050504040000"
        "017d01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
        "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596"
        "9798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2"
        "f3f4f5f6f7f8f9faffda0008010100003f00d2cf20ffd9")


def dxf(entidades):
    """The floor-plan dialect: groups of a code line and a value line, CR LF;
    only the entity section is read."""
    g = []

    def grupo(c, v):
        g.append("%3d" % c)
        g.append(str(v))

    grupo(0, "SECTION"); grupo(2, "ENTITIES")
    for e in entidades:
        capa = e["capa"]
        if "linea" in e:
            pts = e["linea"]
            if len(pts) == 2:
                grupo(0, "LINE"); grupo(8, capa)
                grupo(10, pts[0][0]); grupo(20, pts[0][1]); grupo(30, 0)
                grupo(11, pts[1][0]); grupo(21, pts[1][1]); grupo(31, 0)
            else:
                grupo(0, "POLYLINE"); grupo(8, capa); grupo(66, 1)
                for x, y in pts:
                    grupo(0, "VERTEX"); grupo(8, capa); grupo(10, x); grupo(20, y); grupo(30, 0)
                grupo(0, "SEQEND")
        elif "texto" in e:
            grupo(0, "TEXT"); grupo(8, capa); grupo(10, e["punto"][0]); grupo(20, e["punto"][1]); grupo(30, 0)
            grupo(40, 2); grupo(1, e["texto"]); grupo(50, e.get("angulo", 0))
    grupo(0, "ENDSEC"); grupo(0, "EOF")
    return ("\r\n".join(g) + "\r\n").encode("cp850")


def construye(spec, carpeta):
    disposicion = spec.get("disposicion", "urbana1")
    rustica = disposicion == "rustica"
    for p in spec["parcelas"]:
        ref = p["ref"]
        if disposicion == "urbana1":
            sub, nombre = ref, ref
        elif disposicion == "urbana2":
            sub, nombre = os.path.join(ref[-7:], ref[:7]), ref[:7]
        else:
            sub, nombre = os.path.join(ref[:9], ref[-5:]), ref[-8:]
        dest = os.path.join(carpeta, sub)
        os.makedirs(dest, exist_ok=True)
        nombre = p.get("nombre", nombre)
        texto = "\r\n".join(lineas_asc(ref, rustica, p.get("campos", {}), p.get("plantas", []))) + "\r\n"
        with open(os.path.join(dest, nombre + ".ASC"), "wb") as f:
            f.write(texto.encode("cp850"))
        with open(os.path.join(dest, nombre + ".DXF"), "wb") as f:
            f.write(dxf(p.get("dxf", [])))
        for i in range(p.get("fotos", 0)):
            with open(os.path.join(dest, "F%d.JPG" % (i + 1)), "wb") as f:
                f.write(jpeg_minimo())


def vuelca_asc(ruta):
    datos = open(ruta, "rb").read().decode("cp850")
    lineas = datos.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    out = []
    i = 0
    for nombre, _ in CAMPOS:
        out.append("%s=%s" % (nombre, lineas[i].strip() if i < len(lineas) else "<falta>"))
        i += 1
    n = lineas[i].strip() if i < len(lineas) else "0"
    out.append("NumPlantas=%s" % n)
    i += 1
    try:
        n = int(n)
    except ValueError:
        n = 0
    for k in range(1, n + 1):
        if i + 2 >= len(lineas):
            break
        out.append("PS%d.Simboliza=%s" % (k, lineas[i].strip()))
        out.append("PS%d.Nombre=%s" % (k, lineas[i + 1].strip()))
        out.append("PS%d.Usos=%s" % (k, lineas[i + 2].strip()))
        try:
            usos = int(lineas[i + 2].strip())
        except ValueError:
            usos = 0
        i += 3 + 2 * max(usos, 0)
    if "EXPEDIENTE" in [l.strip() for l in lineas]:
        j = [l.strip() for l in lineas].index("EXPEDIENTE") + 1
        for nombre, _ in EXPEDIENTE:
            out.append("%s=%s" % (nombre, lineas[j].strip() if j < len(lineas) else "<falta>"))
            j += 1
    return out


def vuelca_resumen(ruta):
    """An import summary: "REF FTS:f PLS:dd (ppp) codes" lines, or the five
    fields of the V file separated by ";"."""
    out = []
    for linea in open(ruta, "rb").read().decode("cp1252").split("\r\n"):
        if not linea:
            continue
        if ruta.upper().endswith("V.TXT"):
            hoja, parcela, dibujos, plantas, fotos = linea.split(";")
            out.append("hoja=%s parcela=%s dibujos=%d plantas=%d fotos=%s"
                       % (hoja, parcela, int(dibujos), int(plantas), fotos))
        else:
            ref, resto = linea[:14], linea[14:]
            assert resto.startswith(" FTS:"), linea
            fotos, resto = resto[5:].split(" PLS:", 1)
            dibujos, resto = resto[:2], resto[2:]
            assert resto[:2] == " (" and resto[5:7] == ") ", linea
            plantas, codigos = resto[2:5], resto[7:]
            assert len(codigos) % 3 == 0, linea
            out.append("ref=%s fotos=%d dibujos=%d plantas=%d codigos=%s"
                       % (ref, int(fotos), int(dibujos), int(plantas),
                          ",".join(codigos[i:i + 2] for i in range(0, len(codigos), 3))))
    return out


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "build":
        construye(json.load(open(sys.argv[2], encoding="utf-8")), sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "dump":
        ruta = sys.argv[2]
        aqui = os.path.dirname(os.path.abspath(__file__))
        ext = ruta.lower().rsplit(".", 1)[-1]
        if ext == "eln":
            os.execv(sys.executable, [sys.executable, os.path.join(aqui, "eln.py"), "dump", ruta])
        elif ext == "mun":
            os.execv(sys.executable, [sys.executable, os.path.join(aqui, "mun.py"), "vuelca", ruta])
        elif ext == "txt":
            print("\n".join(vuelca_resumen(ruta)))
            sys.exit(0)
        print("\n".join(vuelca_asc(ruta)))
    else:
        sys.exit(__doc__)
