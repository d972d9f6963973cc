#!/usr/bin/python3
"""Builds tests/data/graphic/dibujo_referencia.txt: random cases of the drawing
tools whose expected values come from GEOS (through Shapely), so that circles,
arcs, parallels and the measuring tools are checked against an independent
implementation. The tests read the table only.

Run with Debian's Python: /usr/bin/python3 tests/tools/dibujo_referencia.py
Each line: a kind, then numbers separated by blanks (see the comments it writes).
"""
import math
import os
import random

from shapely.geometry import LineString, Point, Polygon

random.seed(20261213)
lineas = []


def num(v):
    return repr(float(v))


def plano(puntos):
    return " ".join(f"{num(x)} {num(y)}" for x, y in puntos)


lineas.append("# circulo cx cy px py radio: centre and a point of the circumference; the radius")
for _ in range(30):
    c = (random.uniform(-1000, 1000), random.uniform(-1000, 1000))
    a, r = random.uniform(0, 2 * math.pi), random.uniform(0.01, 300)
    p = (c[0] + r * math.cos(a), c[1] + r * math.sin(a))
    lineas.append(f"circulo {plano([c, p])} {num(Point(c).distance(Point(p)))}")

lineas.append("# arco x0 y0 x1 y1 x2 y2 cx cy radio: three points taken in order on a circle; centre and radius")
for _ in range(30):
    c = (random.uniform(-1000, 1000), random.uniform(-1000, 1000))
    r = random.uniform(1, 300)
    a0 = random.uniform(0, 2 * math.pi)
    barrido = random.uniform(0.2, 1.9 * math.pi) * random.choice((1, -1))
    angulos = [a0, a0 + barrido * random.uniform(0.2, 0.8), a0 + barrido]
    pts = [(c[0] + r * math.cos(t), c[1] + r * math.sin(t)) for t in angulos]
    radio = Point(c).distance(Point(pts[0]))
    lineas.append(f"arco {plano(pts)} {plano([c])} {num(radio)}")

lineas.append("# paralela d n x0 y0 ... m x0 y0 ...: a line and the one at distance d to its right (mitred joins)")
for _ in range(30):
    n = random.randint(2, 7)
    x, y, rumbo = random.uniform(-500, 500), random.uniform(-500, 500), random.uniform(0, 2 * math.pi)
    pts = [(x, y)]
    for _ in range(n - 1):
        rumbo += random.uniform(-1.2, 1.2)  # turns under 70 degrees: no mitre is cut
        paso = random.uniform(5, 50)
        x, y = x + paso * math.cos(rumbo), y + paso * math.sin(rumbo)
        pts.append((x, y))
    d = random.uniform(0.1, 4)
    derecha = LineString(pts).parallel_offset(d, "right", join_style=2, mitre_limit=10.0)
    par = list(derecha.coords)
    if Point(par[0]).distance(Point(pts[0])) > Point(par[-1]).distance(Point(pts[0])):
        par.reverse()  # some GEOS versions give the right-hand side reversed
    lineas.append(f"paralela {num(d)} {n} {plano(pts)} {len(par)} {plano(par)}")

lineas.append("# medida n x0 y0 ... longitud area perimetro: an open path and the polygon it closes")
for _ in range(30):
    n = random.randint(3, 12)
    cx, cy, r = random.uniform(-1000, 1000), random.uniform(-1000, 1000), random.uniform(1, 400)
    angulos = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    pts = [(cx + random.uniform(0.3, 1) * r * math.cos(a), cy + random.uniform(0.3, 1) * r * math.sin(a))
           for a in angulos]
    pol = Polygon(pts)
    lineas.append(f"medida {n} {plano(pts)} {num(LineString(pts).length)} {num(pol.area)} {num(pol.exterior.length)}")

destino = os.path.join(os.path.dirname(__file__), "..", "data", "graphic", "dibujo_referencia.txt")
with open(destino, "w") as f:
    f.write("\n".join(lineas) + "\n")
