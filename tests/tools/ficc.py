#!/usr/bin/python3
"""Builder, checker and dumper of FICC exchange sets for the tests.

Written from the record layout tables alone (classic and MUC, urban and
rural), independently of the C++ writer, so that the tests compare two views
of the same bytes. Standard library only; run it with /usr/bin/python3:

    ficc.py build description.json /folder/base   writes the set base + "U." / "R." + p t s a x
    ficc.py check /folder/base                    checks the set (exit 1 on a fault)
    ficc.py dump /folder/baseU.t                  lists a file by columns

A set is named after its base path; "check" finds the letter ("U" or "R")
and the extensions (short or long) itself.

The description of "build" (JSON):
    {"formato": "clasico" | "muc", "ambito": "U" | "R",
     "separador": "ninguno" | "lf" | "crlf", "largas": false,
     "cabecera": {"gerencia": 8, "municipio": 900, "delegacion": 28,
                  "nombre": "...", "empresa": "...", "escala": 500,
                  "huso": 30, "epsg": "25830", "dia": 1, "mes": 2,
                  "anyo": 2024, "angulo": false},
     "unidades": [{"clave": "ABC1234" | [poligono, zona, entidad] | [poligono, sector],
                   "P": [{"codigo": 1, "x": 0.0, "y": 0.0, "z": 0.0,
                          "tam": 1, "ang": 90, "texto": ""}],
                   "X": [{"codigo": 1, "x": 0.0, "y": 0.0, "alto": 1,
                          "ang": 90, "texto": ""}],
                   "T": [{"codigo": 1, "texto": "", "elin": 0,
                          "coincidencias": [[codigo, elin]],
                          "puntos": [[x, y, z]]}],
                   "S": [{"codigo": 1, "x": 0.0, "y": 0.0, "resto": "columns 33-80"}]}]}
Texts of P and T longer than 16 characters go to A records with "#".
"""
import json
import math
import os
import re
import sys

LETRAS = "PTSAX"
CORTAS = ["p", "t", "s", "a", "x"]
LARGAS = {"U": ["hpt", "htr", "hsp", "hat", "htx"], "R": ["qpt", "qtr", "qsp", "qat", "qtx"]}

# Header tags of columns 2-5: (format, scope) by tag.
ETIQUETAS = {
    "UP5 ": ("clasico", "U"), "UP1 ": ("clasico", "U"), "UP2 ": ("clasico", "U"), "U   ": ("clasico", "U"),
    "RO1 ": ("clasico", "R"), "RO2 ": ("clasico", "R"), "RO5 ": ("clasico", "R"),
    "CP5 ": ("muc", "U"), "CP1 ": ("muc", "U"), "CP2 ": ("muc", "U"), "C   ": ("muc", "U"),
    "CO1 ": ("muc", "R"), "CO2 ": ("muc", "R"), "CO5 ": ("muc", "R"),
}

# Column tables (first column, last column, name), 1-based.
CAMPOS = {
    "P": [(1, 6, "codigo"), (7, 12, "numero"), (13, 14, "huso"), (15, 22, "x"), (23, 31, "y"),
          (32, 38, "z"), (39, 41, "fijo"), (42, 44, "tamano"), (45, 48, "angulo"), (49, 64, "blancos"),
          (65, 80, "texto")],
    "X": [(1, 6, "codigo"), (7, 12, "numero"), (13, 14, "huso"), (15, 22, "x"), (23, 31, "y"),
          (32, 39, "blancos"), (40, 41, "fijo"), (42, 44, "alto"), (45, 48, "angulo"), (49, 80, "texto")],
    "A": [(1, 6, "codigo"), (7, 16, "numero"), (17, 17, "blanco"), (18, 23, "siglas"), (24, 24, "blanco"),
          (25, 80, "texto")],
    "tramo": [(1, 1, "marca"), (2, 7, "codigo"), (8, 13, "numero"), (14, 17, "puntos"), (18, 28, "fijo"),
              (29, 47, "blancos"), (48, 63, "texto"), (64, 64, "blanco"), (65, 70, "codigo_elin"),
              (71, 80, "elin")],
    "coincidencia": [(1, 1, "marca"), (2, 7, "codigo"), (8, 64, "blancos"), (65, 70, "codigo_elin"),
                     (71, 80, "elin")],
    "coordenadas": [(1, 2, "huso1"), (3, 10, "x1"), (11, 19, "y1"), (20, 26, "z1"),
                    (27, 28, "huso2"), (29, 36, "x2"), (37, 45, "y2"), (46, 52, "z2"),
                    (53, 54, "huso3"), (55, 62, "x3"), (63, 71, "y3"), (72, 78, "z3"), (79, 80, "blancos")],
    "S": [(1, 1, "marca"), (2, 7, "codigo"), (8, 13, "numero"), (14, 15, "huso"), (16, 23, "x"),
          (24, 32, "y"), (33, 80, "resto")],
    "unidad": [(1, 1, "marca"), (2, 12, "clave"), (13, 16, "fijo"), (17, 74, "blancos"), (75, 80, "cuenta")],
}

# Where a rural or urban S record keeps its label ("#" goes to A), by variant.
ROTULO_S = {("clasico", "U"): (33, 43), ("clasico", "R"): (33, 39), ("muc", "U"): (33, 56), ("muc", "R"): (33, 56)}


def col(r, a, b):
    return r[a - 1:b]


def es_numero(t):
    """An N(w) field: zero-filled figures, a minus sign after the fill zeros."""
    return re.fullmatch(r"0*-?[0-9]+", t) is not None and len(t) > 0


# ------------------------------------------------------------------ build ----

def redondea(v):
    return math.floor(v + 0.49987654321)


def num(v, w):
    t = str(redondea(v))
    if len(t) > w:
        raise ValueError("%r no cabe en %d columnas" % (v, w))
    return t.rjust(w, "0") if not t.startswith("-") else ("-" + t[1:]).rjust(w, "0")


def texto(t, w):
    b = t.encode("cp1252", errors="replace")[:w]
    return b + b" " * (w - len(b))


def construye(desc, base):
    formato, ambito = desc["formato"], desc["ambito"]
    sep = {"ninguno": b"", "lf": b"\n", "crlf": b"\r\n"}[desc.get("separador", "crlf")]
    c = desc["cabecera"]
    huso = int(c.get("huso", 0)) if formato == "clasico" else int(c.get("epsg", "0").strip()[-2:] or 0)
    regs = {l: [b""] for l in LETRAS}  # record 1: the header, filled last
    numeros = {l: 0 for l in LETRAS}

    def atributo(codigo, numero, t):
        regs["A"].append(num(codigo, 6).encode() + num(numero, 10).encode() + b" " + b" " * 6 + b" " +
                         texto(t.strip(), 56))
        numeros["A"] += 1

    unidades = desc.get("unidades", [])
    if not unidades:
        for l in "PTSX":
            regs[l].append(b"")
    for u in unidades:
        clave = u["clave"]
        if isinstance(clave, str):
            prefijo = b"/" + texto(clave, 11) + b"0000"
        elif formato == "clasico":
            pol, zona, ent = clave
            prefijo = ("/" + num(ent, 3) + num(zona, 2) + num(pol, 3) + "   0000").encode()
        else:
            pol, sector = clave
            letra = chr(ord("A") + sector) if sector < 26 else chr(ord("0") + sector - 30)
            prefijo = ("/" + num(c.get("delegacion", 0), 2) + num(c.get("municipio", 0), 3) + letra +
                       num(pol, 3) + "  0000").encode()
        inicio = {}
        for l in "PTSX":
            inicio[l] = (len(regs[l]), numeros[l])
            regs[l].append(None)
        for e in u.get("P", []):
            numeros["P"] += 1
            n = numeros["P"]
            t = e.get("texto", "")
            if len(t) > 16:
                atributo(e["codigo"], n, t)
                campo = b"#" + b" " * 15
            else:
                campo = texto(t, 16)
            regs["P"].append((num(e["codigo"], 6) + num(n, 6) + num(huso, 2) + num(e["x"] * 100, 8) +
                              num(e["y"] * 100, 9) + num(e.get("z", 0) * 100, 7) + " 00" +
                              num(e.get("tam", 1), 3) + num(e.get("ang", 90), 4) + " " * 16).encode() + campo)
        for e in u.get("X", []):
            numeros["X"] += 1
            regs["X"].append((num(e["codigo"], 6) + num(numeros["X"], 6) + num(huso, 2) + num(e["x"] * 100, 8) +
                              num(e["y"] * 100, 9) + " " * 8 + "00" + num(e.get("alto", 1), 3) +
                              num(e.get("ang", 90), 4)).encode() + texto(e.get("texto", ""), 32))
        for e in u.get("T", []):
            numeros["T"] += 1
            n = numeros["T"]
            pts = e["puntos"]
            t = e.get("texto", "")
            if len(t) > 16:
                atributo(e["codigo"], n, t)
                campo = b"#" + b" " * 15
            else:
                campo = texto(t, 16)
            elin = e.get("elin", 0)
            cola = (num(e["codigo"], 6) + num(elin, 10)) if elin > 0 else "0" * 16
            regs["T"].append(("*" + num(e["codigo"], 6) + num(n, 6) + num(len(pts), 4) + " 00 0000000" +
                              " " * 19).encode() + campo + (" " + cola).encode())
            for cod, el in e.get("coincidencias", []):
                cola = (num(cod, 6) + num(el, 10)) if el > 0 else "0" * 16
                regs["T"].append(("*" + num(cod, 6) + " " * 57 + cola).encode())
            for i in range(0, len(pts), 3):
                r = ""
                for p in pts[i:i + 3]:
                    if p[0] == 0 and p[1] == 0 and p[2] == 0:
                        r += " " * 26
                    else:
                        r += num(huso, 2) + num(p[0] * 100, 8) + num(p[1] * 100, 9) + num(p[2] * 100, 7)
                regs["T"].append(r.encode())
        for e in u.get("S", []):
            numeros["S"] += 1
            regs["S"].append(("*" + num(e["codigo"], 6) + num(numeros["S"], 6) + num(huso, 2) +
                              num(e["x"] * 100, 8) + num(e["y"] * 100, 9)).encode() + texto(e.get("resto", ""), 48))
        for l in "PTSX":
            i, n0 = inicio[l]
            regs[l][i] = prefijo + b" " * (74 - len(prefijo)) + num(numeros[l] - n0, 6).encode()

    escala = int(c.get("escala", 0))
    fecha = num(c.get("dia", 1), 2) + num(c.get("mes", 1), 2) + num(c.get("anyo", 2000), 4)[2:]
    if formato == "clasico":
        tags = {"U": {500: "UP5 ", 1000: "UP1 ", 2000: "UP2 "}, "R": {1000: "RO1 ", 2000: "RO2 "}}[ambito]
        tag = tags.get(escala, "U   " if ambito == "U" else "RO5 ")
        cuerpo = tag + num(c.get("gerencia", 0), 3) + num(c.get("municipio", 0), 3) + "    0101 "
    else:
        tags = {"U": {500: "CP5 ", 1000: "CP1 ", 2000: "CP2 "}, "R": {1000: "CO1 ", 2000: "CO2 "}}[ambito]
        tag = tags.get(escala, "C   " if ambito == "U" else "CO5 ")
        cuerpo = (tag + num(c.get("delegacion", 0), 2) + num(c.get("gerencia", 0), 1) +
                  num(c.get("municipio", 0), 3) + "  " + fecha + " ")
    cuerpo = cuerpo.encode()
    if c.get("angulo"):
        cuerpo += b"ANGULOC" + b" " * 20 + b"ANGULOC "
    else:
        cuerpo += texto(c.get("nombre", "").strip().upper(), 26) + b" " + texto(c.get("empresa", "").strip().upper(), 7) + b" "
    cuerpo += fecha.encode() + b" "
    if formato == "clasico":
        cuerpo += (num(huso, 2) + (" HO " if ambito == "U" else " OR ")).encode()
    else:
        cuerpo += (num(int(c.get("epsg", "0")), 5) + " ").encode()
    cuerpo += (num(escala, 5) + " ").encode()
    for l in LETRAS:
        regs[l][0] = l.encode() + cuerpo + num(numeros[l], 6).encode()
    exts = LARGAS[ambito] if desc.get("largas") else CORTAS
    for i, l in enumerate(LETRAS):
        with open(base + ambito + "." + exts[i], "wb") as f:
            for r in regs[l]:
                f.write(r.ljust(80, b" ")[:80] + sep)


# ------------------------------------------------------------------ check ----

def archivos_del_conjunto(base):
    for letra in "UR":
        for exts in (CORTAS, LARGAS[letra]):
            rutas = [base + letra + "." + e for e in exts]
            if all(os.path.isfile(r) for r in rutas):
                return letra, rutas
    return None, None


def registros(datos):
    """Splits a file into records; returns (length, records) or raises ValueError."""
    for largo, sep in ((82, b"\r\n"), (81, b"\n")):
        if len(datos) % largo == 0 and len(datos) > 0 and all(
                datos[i + 80:i + largo] == sep for i in range(0, len(datos), largo)):
            regs = [datos[i:i + 80] for i in range(0, len(datos), largo)]
            if any(b"\r" in r or b"\n" in r for r in regs):
                raise ValueError("salto de línea dentro de un registro")
            return largo, regs
    if len(datos) % 80 == 0 and b"\n" not in datos and b"\r" not in datos:
        return 80, [datos[i:i + 80] for i in range(0, len(datos), 80)]
    raise ValueError("longitud %d sin registros de 80, 81 u 82 bytes" % len(datos))


class Comprobacion:
    def __init__(self):
        self.faltas = []

    def falta(self, archivo, k, texto):
        self.faltas.append("%s registro %d: %s" % (archivo, k, texto))

    def numero(self, archivo, k, r, a, b, nombre):
        t = col(r, a, b)
        if not es_numero(t):
            self.falta(archivo, k, "%s (columnas %d-%d) no es un número: %r" % (nombre, a, b, t))
            return None
        return -int(t.split("-")[1]) if "-" in t else int(t)

    def blancos(self, archivo, k, r, a, b, nombre="blancos"):
        if col(r, a, b).strip(" ") != "":
            self.falta(archivo, k, "%s (columnas %d-%d) no son blancos: %r" % (nombre, a, b, col(r, a, b)))


def comprueba(base):
    c = Comprobacion()
    letra, rutas = archivos_del_conjunto(base)
    if not rutas:
        return ["no se encuentran los cinco archivos de " + base]
    todos = {}
    largos = set()
    for l, ruta in zip(LETRAS, rutas):
        with open(ruta, "rb") as f:
            datos = f.read()
        try:
            largo, regs = registros(datos)
        except ValueError as e:
            c.faltas.append("%s: %s" % (ruta, e))
            continue
        largos.add(largo)
        todos[l] = [r.decode("latin-1") for r in regs]
    if c.faltas:
        return c.faltas
    if len(largos) != 1:
        c.faltas.append("los archivos tienen registros de longitudes distintas: %s" % sorted(largos))
    cabeceras = {l: todos[l][0] for l in LETRAS}
    for l in LETRAS:
        if cabeceras[l][0] != l:
            c.falta(l, 1, "la cabecera no empieza por " + l)
        if col(cabeceras[l], 2, 74) != col(cabeceras["P"], 2, 74):
            c.falta(l, 1, "la cabecera difiere de la de P en las columnas 2-74")
    etiqueta = col(cabeceras["P"], 2, 5)
    if etiqueta not in ETIQUETAS:
        return c.faltas + ["etiqueta de escala desconocida: %r" % etiqueta]
    formato, ambito = ETIQUETAS[etiqueta]
    if ambito != letra:
        c.faltas.append("la etiqueta %r no es de %s" % (etiqueta, letra))
    angulo = col(cabeceras["P"], 21, 55) == "ANGULOC" + " " * 20 + "ANGULOC "
    if formato == "clasico":
        if col(cabeceras["P"], 12, 20) != "    0101 ":
            c.falta("P", 1, "columnas 12-20 no son '    0101 '")
        if col(cabeceras["P"], 65, 68) != (" HO " if ambito == "U" else " OR "):
            c.falta("P", 1, "columnas 65-68 no son el texto del huso")
    else:
        if col(cabeceras["P"], 12, 13) != "  " or col(cabeceras["P"], 14, 19) != col(cabeceras["P"], 56, 61):
            c.falta("P", 1, "las dos fechas de la cabecera MUC difieren")
    cuentas = {}
    for l in LETRAS:
        cuentas[l] = c.numero(l, 1, cabeceras[l], 75, 80, "cuenta")

    # A: its records, by (code, number).
    claves_a = set()
    for k, r in enumerate(todos["A"][1:], start=2):
        cod = c.numero("A", k, r, 1, 6, "código")
        n = c.numero("A", k, r, 7, 16, "número")
        c.blancos("A", k, r, 17, 17)
        c.blancos("A", k, r, 24, 24)
        claves_a.add((cod, n))
    if cuentas["A"] is not None and cuentas["A"] != len(todos["A"]) - 1:
        c.falta("A", 1, "cuenta %d y %d registros" % (cuentas["A"], len(todos["A"]) - 1))

    def pide_atributo(l, k, cod, n):
        if (cod, n) not in claves_a:
            c.falta(l, k, "'#' sin registro A de código %s y número %s" % (cod, n))

    def tamano_y_angulo(l, k, r, nombre):
        # Columns 42-44 (1..999) and 45-48 (0..359) of P and X records.
        t = c.numero(l, k, r, 42, 44, nombre)
        if t is not None and not 1 <= t <= 999:
            c.falta(l, k, "%s fuera de 1..999" % nombre)
        a = c.numero(l, k, r, 45, 48, "ángulo")
        if a is not None and not 0 <= a <= 359:
            c.falta(l, k, "ángulo fuera de 0..359")

    def cierra(l, unidad):
        # Records after a unit's count belong to no unit (a rural file with
        # no polygon closes the unit before them).
        if unidad and unidad[1] is not None and unidad[1] > unidad[2]:
            c.falta(l, unidad[0], "la unidad cuenta %d y le siguen %d" % (unidad[1], unidad[2]))

    for l in "PTSX":
        regs = todos[l]
        esperado = 1  # the next element number
        unidad = None  # (record, its count, elements so far)
        k = 2
        if len(regs) == 2 and regs[1].strip(" ") == "" and cuentas[l] == 0:
            continue  # a file with no unit and no element keeps a blank record
        while k <= len(regs):
            r = regs[k - 1]
            if r[0] == "/":
                cierra(l, unidad)
                if col(r, 13, 16) != "0000":
                    c.falta(l, k, "columnas 13-16 de la unidad no son '0000'")
                c.blancos(l, k, r, 17, 74)
                unidad = [k, c.numero(l, k, r, 75, 80, "cuenta de la unidad"), 0]
                k += 1
                continue
            if l == "T":
                if r[0] != "*" or col(r, 8, 13).strip() == "":
                    c.falta(l, k, "se esperaba un registro de tramo")
                    k += 1
                    continue
                cod = c.numero(l, k, r, 2, 7, "código")
                n = c.numero(l, k, r, 8, 13, "número")
                puntos = c.numero(l, k, r, 14, 17, "puntos")
                if col(r, 18, 28) != " 00 0000000":
                    c.falta(l, k, "columnas 18-28 no son ' 00 0000000'")
                c.blancos(l, k, r, 29, 47)
                c.blancos(l, k, r, 64, 64)
                elin = c.numero(l, k, r, 71, 80, "entidad lineal")
                ce = c.numero(l, k, r, 65, 70, "código de la entidad")
                if elin and ce != cod:
                    c.falta(l, k, "la entidad lineal no lleva el código del tramo")
                if not elin and ce != 0:
                    c.falta(l, k, "código de entidad sin entidad lineal")
                if r[47] == "#":
                    c.blancos(l, k, r, 49, 63)
                    pide_atributo(l, k, cod, n)
                if n != esperado:
                    c.falta(l, k, "número %s, se esperaba %d" % (n, esperado))
                if puntos is None or not 2 <= puntos <= 9999:
                    c.falta(l, k, "número de puntos fuera de 2..9999: %s" % puntos)
                    puntos = 2
                k += 1
                while k <= len(regs) and regs[k - 1][0] == "*" and col(regs[k - 1], 8, 13).strip() == "":
                    rc = regs[k - 1]
                    c.numero(l, k, rc, 2, 7, "código coincidente")
                    c.blancos(l, k, rc, 8, 64)
                    e2 = c.numero(l, k, rc, 71, 80, "entidad lineal")
                    if e2 and col(rc, 65, 70) != col(rc, 2, 7):
                        c.falta(l, k, "la entidad lineal no lleva el código coincidente")
                    k += 1
                for j in range((puntos + 2) // 3):
                    if k > len(regs):
                        c.falta(l, k, "faltan registros de coordenadas del tramo %s" % n)
                        break
                    rc = regs[k - 1]
                    if rc[0] in "*/":
                        c.falta(l, k, "faltan registros de coordenadas del tramo %s" % n)
                        break
                    for h in range(3):
                        a = 1 + 26 * h
                        ultimo = j == (puntos + 2) // 3 - 1
                        sobra = ultimo and 3 * j + h >= puntos
                        if col(rc, a, a + 25).strip(" ") == "":
                            continue
                        if sobra:
                            c.falta(l, k, "hueco %d tras el último punto no es blanco" % (h + 1))
                        for (x, y, nombre) in ((a, a + 1, "huso"), (a + 2, a + 9, "x"), (a + 10, a + 18, "y"),
                                               (a + 19, a + 25, "z")):
                            c.numero(l, k, rc, x, y, nombre)
                    c.blancos(l, k, rc, 79, 80)
                    k += 1
            else:
                desp = 1 if l == "S" else 0
                if l == "S" and r[0] != "*":
                    c.falta(l, k, "el registro S no empieza por '*'")
                cod = c.numero(l, k, r, 1 + desp, 6 + desp, "código")
                n = c.numero(l, k, r, 7 + desp, 12 + desp, "número")
                c.numero(l, k, r, 13 + desp, 14 + desp, "huso")
                c.numero(l, k, r, 15 + desp, 22 + desp, "x")
                c.numero(l, k, r, 23 + desp, 31 + desp, "y")
                if n != esperado:
                    c.falta(l, k, "número %s, se esperaba %d" % (n, esperado))
                if l == "P":
                    c.numero(l, k, r, 32, 38, "z")
                    if col(r, 39, 41) != " 00":
                        c.falta(l, k, "columnas 39-41 no son ' 00'")
                    tamano_y_angulo(l, k, r, "tamaño")
                    c.blancos(l, k, r, 49, 64)
                    if r[64] == "#":
                        c.blancos(l, k, r, 66, 80)
                        pide_atributo(l, k, cod, n)
                elif l == "X":
                    c.blancos(l, k, r, 32, 39)
                    if col(r, 40, 41) != "00":
                        c.falta(l, k, "columnas 40-41 no son '00'")
                    tamano_y_angulo(l, k, r, "alto")
                else:
                    a, b = ROTULO_S[(formato, ambito)]
                    if r[a - 1] == "#" and col(r, a + 1, b).strip(" ") == "":
                        pide_atributo(l, k, cod, n)
                    if formato == "clasico" and ambito == "R" and col(r, 53, 56) == "#   ":
                        pide_atributo(l, k, 145501, n)
                    if formato == "clasico":
                        if ambito == "U" and col(r, 44, 50) != "0000000":
                            c.falta(l, k, "columnas 44-50 no son '0000000'")
                        ang = col(r, 51, 54) if ambito == "U" else col(r, 76, 79)
                        if ambito == "U" and not angulo and ang != "0000":
                            c.falta(l, k, "ángulo sin la marca ANGULOC")
                k += 1
            esperado += 1
            if unidad:
                unidad[2] += 1
        cierra(l, unidad)
        if cuentas[l] is not None and cuentas[l] != esperado - 1:
            c.falta(l, 1, "la cabecera cuenta %d y hay %d elementos" % (cuentas[l], esperado - 1))
    return c.faltas


# ------------------------------------------------------------------- dump ----

def vuelca(ruta):
    with open(ruta, "rb") as f:
        largo, regs = registros(f.read())
    ext = ruta.rsplit(".", 1)[-1].lower()
    l = next((LETRAS[i] for i in range(5) if ext in (CORTAS[i], LARGAS["U"][i], LARGAS["R"][i])), "?")
    print("%s: %d registros de %d bytes" % (ruta, len(regs), largo))
    for k, b in enumerate(regs, start=1):
        r = b.decode("cp1252", errors="replace")
        if k == 1:
            tabla = [(1, 1, "letra"), (2, 5, "etiqueta"), (6, 20, "claves"), (21, 46, "municipio"),
                     (48, 54, "empresa"), (56, 61, "fecha"), (63, 73, "huso y escala"), (75, 80, "cuenta")]
        elif r[0] == "/":
            tabla = CAMPOS["unidad"]
        elif l == "T":
            tabla = CAMPOS["tramo"] if r[0] == "*" and r[7:13].strip() else \
                CAMPOS["coincidencia"] if r[0] == "*" else CAMPOS["coordenadas"]
        else:
            tabla = CAMPOS.get(l, [(1, 80, "registro")])
        print("%6d  " % k + "  ".join("%s=%r" % (n, col(r, a, z)) for a, z, n in tabla))


def main(args):
    if len(args) == 3 and args[0] == "build":
        with open(args[1], encoding="utf-8") as f:
            construye(json.load(f), args[2])
        return 0
    if len(args) == 2 and args[0] == "check":
        faltas = comprueba(args[1])
        for f in faltas:
            print(f)
        if not faltas:
            print("OK")
        return 1 if faltas else 0
    if len(args) == 2 and args[0] == "dump":
        vuelca(args[1])
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
