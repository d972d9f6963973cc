#!/usr/bin/python3
"""Centroid files (".csp"), written and sliced from the column tables alone.

A file is a header line and one line per centroid, each 126 characters (or
254 with the textual attribute; 254 for the paired records of inheritance),
ended by CR LF, one byte per character in code page 1252.

    csp.py escribe descripcion.json salida.csp
        descripcion: {"origen": "...", "largo": false, "centroides": [
            {"tipo": 22, "ref": "00123A1TB1234S", "codigo": "PARC", "nivel": 40,
             "x": 440320.5, "y": 4470000.25, "superficie": 123.4, "orto": "",
             "via": 12, "policia": 3, "duplicado": "B", "paraje": 0,
             "rotulo": "a", "abstracta": 0, "estilo": "U", "textual": ""}, ...]}
        Fields a kind does not use are left out. "lineas" (a list of raw
        texts) may replace "centroides" for files no export writes.
    csp.py corta archivo.csp [--pares]
        prints the file as JSON: the header's source and one object per
        record with every field sliced by its columns (both halves with
        --pares).
    csp.py campos archivo.csp campo,campo... [--pares]
        prints "origen=" and the source, then one line per record of
        "campo=valor" pairs, values trimmed of blanks ("i." and "s." before
        the fields of each half with --pares).
"""
import json
import math
import sys

FIN = b"\r\n"


def numero(v, ancho, decimales=0):
    """Right-aligned in at least `ancho`: the value rounded as the system
    does (scaled, plus 0.49987654321, floored)."""
    escala = 10 ** decimales
    n = math.floor(v * escala + 0.49987654321)
    if decimales:
        signo = "-" if n < 0 else ""
        n = abs(n)
        t = "%s%d.%0*d" % (signo, n // escala, decimales, n % escala)
    else:
        t = "%d" % n
    return t.rjust(ancho)


def texto(t, ancho):
    return (t or "")[:ancho].ljust(ancho)


def atributos(c):
    k = c["tipo"]
    portal = lambda: numero(c.get("via", 0), 5) + numero(c.get("policia", 0), 4) + (c.get("duplicado") or " ")[:1]
    if k in (5, 21, 31):
        return c.get("rotulo", "")
    if k == 11:
        return str(c.get("abstracta", 0)) + c.get("rotulo", "")
    if k in (22, 32):
        return portal()
    if k in (50, 51):
        return c.get("estilo", "U") + c.get("rotulo", "")
    if k == 52:
        return c.get("estilo", "U") + portal() + numero(c.get("paraje", 0), 5)
    if k == 53:
        return c.get("estilo", "U")
    return ""


def registro(c, largo):
    r = "%02d" % c["tipo"]
    r += " " * 14 if c["tipo"] == 5 else texto(c.get("ref", ""), 14)
    r += texto(c.get("codigo", ""), 16)
    r += numero(c.get("nivel", 0), 4) + numero(c["x"] * 100, 9) + numero(c["y"] * 100, 10)
    s = c.get("superficie")
    r += " " * 16 if s is None else numero(s, 16, 2)
    r += texto(c.get("orto", ""), 10) + texto(atributos(c), 45)
    if largo:
        t = "".join(" " if ord(ch) < 32 else ch for ch in (c.get("textual") or "").strip(" "))
        r += texto(t, 128)
    return r


def escribe(desc, salida):
    largo = desc.get("largo", False)
    lineas = ["00" + texto(desc.get("origen", ""), 124) + (" " * 128 if largo else "")]
    if "lineas" in desc:
        lineas += desc["lineas"]
    else:
        lineas += [registro(c, largo) for c in desc.get("centroides", [])]
    with open(salida, "wb") as f:
        for l in lineas:
            f.write(l.encode("cp1252") + FIN)


def corta_registro(r):
    """The fields of one 126-column data record (the columns of the table)."""
    k = int(r[0:2])
    a = r[81:126]
    d = {"tipo": k, "ref": r[2:16], "codigo": r[16:32].rstrip(), "nivel": r[32:36], "x": r[36:45],
         "y": r[45:55], "superficie": r[55:71], "orto": r[71:81], "atributos": a}
    if k in (11, 12, 13):
        d["zona"] = r[2]
    if k in (5, 21, 31):
        d["rotulo"] = a.rstrip()
    elif k == 11:
        d["abstracta"], d["rotulo"] = a[0], a[1:].rstrip()
    elif k in (22, 32):
        d["via"], d["policia"], d["duplicado"] = a[0:5], a[5:9], a[9]
    elif k in (50, 51):
        d["estilo"], d["rotulo"] = a[0], a[1:].rstrip()
    elif k == 52:
        d["estilo"], d["via"], d["policia"], d["duplicado"], d["paraje"] = a[0], a[1:6], a[6:10], a[10], a[11:16]
    elif k == 53:
        d["estilo"] = a[0]
    return d


def corta(ruta, pares):
    datos = open(ruta, "rb").read()
    if not datos.endswith(FIN):
        raise SystemExit("sin CR LF final")
    lineas = datos[:-2].split(FIN)
    largos = {len(l) for l in lineas}
    if len(largos) != 1 or largos.pop() not in (126, 254):
        raise SystemExit("longitudes de registro: %s" % sorted({len(l) for l in lineas}))
    textos = [l.decode("cp1252") for l in lineas]
    cab = textos[0]
    if cab[0:2] != "00":
        raise SystemExit("cabecera sin 00")
    out = {"largo": len(cab), "origen": cab[2:126].rstrip() if not pares else cab[2:254].rstrip(),
           "cola_cabecera": cab[126:], "registros": []}
    for t in textos[1:]:
        if pares:
            out["registros"].append({"inferior": corta_registro(t[0:126]), "superior": corta_registro(t[126:252]),
                                     "final": t[252:]})
        else:
            d = corta_registro(t)
            if len(t) == 254:
                d["textual"] = t[126:]
            out["registros"].append(d)
    return out


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "escribe":
        escribe(json.load(open(sys.argv[2], encoding="utf-8")), sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == "campos":
        pares = "--pares" in sys.argv
        d = corta(sys.argv[2], pares)
        nombres = sys.argv[3].split(",")
        print("origen=" + d["origen"])
        for r in d["registros"]:
            mitades = [("i.", r["inferior"]), ("s.", r["superior"])] if pares else [("", r)]
            print(" ".join(p + c + "=" + str(h.get(c, "")).strip() for p, h in mitades for c in nombres))
    elif len(sys.argv) >= 3 and sys.argv[1] == "corta":
        json.dump(corta(sys.argv[2], "--pares" in sys.argv), sys.stdout, ensure_ascii=False, indent=1)
    else:
        raise SystemExit(__doc__)
