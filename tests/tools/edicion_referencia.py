#!/usr/bin/python3
"""Builds tests/data/graphic/edicion_referencia.txt: random cases of the line
edits whose expected values come from GEOS (through Shapely), so that the cut,
the insertion, extending and trimming and the parallel copy are checked
against an independent implementation. The tests read the table only.

Run with Debian's Python: /usr/bin/python3 tests/tools/edicion_referencia.py
Each line: a kind, then numbers separated by blanks (see the comments it writes).
"""
import math
import os
import random

from shapely.geometry import LineString, MultiPoint, Point
from shapely.ops import substring

random.seed(20261213)
lineas = []


def num(v):
    return repr(float(v))


def plano(puntos):
    return " ".join(" ".join(num(c) for c in p) for p in puntos)


def camino(n, paso=(5, 50), giro=1.2, z=False):
    """A random open path of n vertices with turns below `giro` radians."""
    x, y, rumbo = random.uniform(-500, 500), random.uniform(-500, 500), random.uniform(0, 2 * math.pi)
    pts = [(x, y, random.uniform(-10, 100)) if z else (x, y)]
    for _ in range(n - 1):
        rumbo += random.uniform(-giro, giro)
        d = random.uniform(*paso)
        x, y = x + d * math.cos(rumbo), y + d * math.sin(rumbo)
        pts.append((x, y, random.uniform(-10, 100)) if z else (x, y))
    return pts


def cerca(linea, distancia):
    """A point near the line: a point along it moved sideways."""
    p = linea.interpolate(random.uniform(0.02, 0.98) * linea.length)
    a = random.uniform(0, 2 * math.pi)
    r = random.uniform(0, distancia)
    return (p.x + r * math.cos(a), p.y + r * math.sin(a))


lineas.append("# corte n x0 y0 z0 ... px py cx cy cz largo1 largo2: a 3D path, the taken point, the cut point"
              " (Z interpolated) and the lengths of the two pieces")
for _ in range(40):
    pts = camino(random.randint(2, 8), giro=2.5, z=True)
    linea = LineString(pts)
    p = cerca(linea, 8)
    d = linea.project(Point(p))
    c = linea.interpolate(d)
    lineas.append(f"corte {len(pts)} {plano(pts)} {plano([p])} {num(c.x)} {num(c.y)} {num(c.z)} "
                  f"{num(d)} {num(linea.length - d)}")

lineas.append("# insercion n x0 y0 ... ax ay bx by k x0 y0 ... m x0 y0 ...: a path, the initial and final cut"
              " points taken, k inserted points, the stored path")
for _ in range(40):
    pts = camino(random.randint(2, 8))
    linea = LineString(pts)
    a, b = cerca(linea, 3), cerca(linea, 3)
    da, db = linea.project(Point(a)), linea.project(Point(b))
    if abs(da - db) < 0.5:
        continue
    ins = [(random.uniform(-600, 600), random.uniform(-600, 600)) for _ in range(random.randint(1, 4))]
    primero, segundo, medio = (da, db, ins) if da < db else (db, da, ins[::-1])
    antes = list(substring(linea, 0, primero).coords)
    despues = list(substring(linea, segundo, linea.length).coords)
    r = antes + medio + despues
    lineas.append(f"insercion {len(pts)} {plano(pts)} {plano([a, b])} {len(ins)} {plano(ins)} {len(r)} {plano(r)}")

lineas.append("# alarga n x0 y0 ... px py m x0 y0 ... largo hecho ex ey: a path, the point taken near the end"
              " to move, the reference path, the search length; whether it crosses and the moved end")
for i in range(40):
    pts = camino(random.randint(2, 6))
    final = random.random() < 0.5
    extremo, previo = (pts[-1], pts[-2]) if final else (pts[0], pts[1])
    p = (extremo[0] + random.uniform(-1, 1), extremo[1] + random.uniform(-1, 1))
    # The reference crosses the line through the end at a random place, or
    # lies well away from it.
    dx, dy = extremo[0] - previo[0], extremo[1] - previo[1]
    largo_tramo = math.hypot(dx, dy)
    t = random.uniform(0.2, 3) if i % 5 else random.uniform(-3, -1.2)
    cx, cy = previo[0] + t * dx, previo[1] + t * dy
    if (Point(p).distance(Point(pts[0])) > Point(p).distance(Point(pts[-1]))) != final:
        continue  # a path that curls back: its other end is nearer
    # The reference's first segment has its middle at that place.
    ref = camino(random.randint(2, 4), paso=(10, 40), giro=0.3)
    ox, oy = (ref[0][0] + ref[1][0]) / 2 - cx, (ref[0][1] + ref[1][1]) / 2 - cy
    ref = [(x - ox, y - oy) for x, y in ref]
    largo = 2 * 1500
    ux, uy = dx / largo_tramo, dy / largo_tramo
    busqueda = LineString([previo[:2], (previo[0] + largo * ux, previo[1] + largo * uy)])
    cruce = busqueda.intersection(LineString(ref))
    puntos = []
    if isinstance(cruce, Point):
        puntos = [cruce]
    elif isinstance(cruce, MultiPoint):
        puntos = list(cruce.geoms)
    elif not cruce.is_empty:
        continue  # overlapping segments: no single crossing
    if puntos:
        e = min(puntos, key=lambda q: q.distance(Point(previo[:2])))
        lineas.append(f"alarga {len(pts)} {plano(pts)} {plano([p])} {len(ref)} {plano(ref)} {largo} 1 {num(e.x)} {num(e.y)}")
    else:
        lineas.append(f"alarga {len(pts)} {plano(pts)} {plano([p])} {len(ref)} {plano(ref)} {largo} 0 0 0")

lineas.append("# paralela d n x0 y0 z0 ... m x0 y0 ...: a 3D path and its parallel at d (right when positive,"
              " left when negative), running from the base end (the first vertex on the right, the last on the left)")
for _ in range(40):
    pts = camino(random.randint(2, 7), paso=(10, 60), giro=1.0, z=True)
    d = random.uniform(0.2, 4) * random.choice((1, -1))
    plana = LineString([q[:2] for q in pts])
    par = list(plana.parallel_offset(abs(d), "right" if d > 0 else "left", join_style=2, mitre_limit=10.0).coords)
    inicio = pts[0] if d > 0 else pts[-1]
    if Point(par[0]).distance(Point(inicio[:2])) > Point(par[-1]).distance(Point(inicio[:2])):
        par.reverse()
    lineas.append(f"paralela {num(d)} {len(pts)} {plano(pts)} {len(par)} {plano(par)}")

destino = os.path.join(os.path.dirname(__file__), "..", "data", "graphic", "edicion_referencia.txt")
with open(destino, "w") as f:
    f.write("\n".join(lineas) + "\n")
