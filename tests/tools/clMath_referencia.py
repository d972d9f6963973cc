#!/usr/bin/python3
"""Builds tests/data/clMath/referencia.txt: geometry cases whose expected values
come from GEOS (through Shapely) and NumPy, so that the geometry object is
checked against an independent implementation. The tests read the table only.

Run with Debian's Python: /usr/bin/python3 tests/tools/clMath_referencia.py
Each line: a kind, then numbers separated by blanks (see the comments it writes).
"""
import math
import os
import random

import numpy as np
from shapely.geometry import LineString, Point, Polygon, box

random.seed(20261212)
lineas = []


def num(v):
    return repr(float(v))


def poligono_simple(n, cx, cy, r):
    """A star-shaped, simple polygon: random radii at sorted random angles."""
    angulos = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    return [(cx + random.uniform(0.3, 1) * r * math.cos(a), cy + random.uniform(0.3, 1) * r * math.sin(a))
            for a in angulos]


def plano(puntos):
    return " ".join(f"{num(x)} {num(y)}" for x, y in puntos)


lineas.append("# distancia x y n x0 y0 ... esperado: distance from the point to the polyline")
for _ in range(40):
    n = random.randint(2, 8)
    pts = [(random.uniform(-100, 100), random.uniform(-100, 100)) for _ in range(n)]
    x, y = random.uniform(-150, 150), random.uniform(-150, 150)
    d = Point(x, y).distance(LineString(pts))
    lineas.append(f"distancia {num(x)} {num(y)} {n} {plano(pts)} {num(d)}")

lineas.append("# dentro x y n x0 y0 ... esperado(1/0): the point lies inside the polygon (never on its boundary)")
for _ in range(60):
    n = random.randint(3, 12)
    pts = poligono_simple(n, random.uniform(-50, 50), random.uniform(-50, 50), random.uniform(5, 60))
    pol = Polygon(pts)
    minx, miny, maxx, maxy = pol.bounds
    for _ in range(5):
        p = Point(random.uniform(minx - 5, maxx + 5), random.uniform(miny - 5, maxy + 5))
        if pol.exterior.distance(p) < 1e-6:
            continue
        lineas.append(f"dentro {num(p.x)} {num(p.y)} {n} {plano(pts)} {1 if pol.contains(p) else 0}")

lineas.append("# area n x0 y0 ... area longitud: area of the ring and length of the open path")
for _ in range(30):
    n = random.randint(3, 15)
    pts = poligono_simple(n, random.uniform(-1000, 1000), random.uniform(-1000, 1000), random.uniform(1, 500))
    lineas.append(f"area {n} {plano(pts)} {num(Polygon(pts).area)} {num(LineString(pts).length)}")

lineas.append("# recorte xmin ymin xmax ymax x1 y1 x2 y2 visible [sx sy ex ey]: segment clipped to the window,"
              " ends ordered from the segment's start")
for _ in range(80):
    xa, xb = sorted(random.uniform(-50, 50) for _ in range(2))
    ya, yb = sorted(random.uniform(-50, 50) for _ in range(2))
    x1, y1, x2, y2 = (random.uniform(-80, 80) for _ in range(4))
    g = box(xa, ya, xb, yb).intersection(LineString([(x1, y1), (x2, y2)]))
    if g.is_empty or g.geom_type != "LineString":
        lineas.append(f"recorte {num(xa)} {num(ya)} {num(xb)} {num(yb)} {num(x1)} {num(y1)} {num(x2)} {num(y2)} 0")
        continue
    a, b = list(g.coords)[0], list(g.coords)[-1]
    if math.dist(a, (x1, y1)) > math.dist(b, (x1, y1)):
        a, b = b, a
    lineas.append(f"recorte {num(xa)} {num(ya)} {num(xb)} {num(yb)} {num(x1)} {num(y1)} {num(x2)} {num(y2)} 1 "
                  f"{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])}")


def ajuste_plano(o, d):
    """Least squares of d - d0 = [[a, -t b], [b, t a]] (o - o0) over a, b, t (t > 0).

    For a fixed t the best a, b solve a linear problem; t is then found by a
    bracketing search on the residual sum.
    """
    o = o - o.mean(axis=0)
    d = d - d.mean(axis=0)

    def mejor_ab(t):
        filas = np.vstack([np.column_stack([o[:, 0], -t * o[:, 1]]), np.column_stack([t * o[:, 1], o[:, 0]])])
        obj = np.concatenate([d[:, 0], d[:, 1]])
        sol, *_ = np.linalg.lstsq(filas, obj, rcond=None)
        res = filas @ sol - obj
        return sol, float(res @ res)

    ts = np.exp(np.linspace(math.log(0.05), math.log(20), 4001))
    k = int(np.argmin([mejor_ab(t)[1] for t in ts]))
    lo, hi = ts[max(k - 1, 0)], ts[min(k + 1, len(ts) - 1)]
    g = (math.sqrt(5) - 1) / 2
    for _ in range(200):
        m1, m2 = hi - g * (hi - lo), lo + g * (hi - lo)
        if mejor_ab(m1)[1] < mejor_ab(m2)[1]:
            hi = m2
        else:
            lo = m1
    t = (lo + hi) / 2
    (a, b), _ = mejor_ab(t)
    M = np.array([[a, -t * b], [b, t * a]])
    res = (M @ o.T).T - d
    rms = np.sqrt((res ** 2).mean(axis=0))
    return M, rms


lineas.append("# ajuste n x0 y0 X0 Y0 ... m11 m12 m21 m22 rmsx rmsy: plane fit with a free Y scale")
for _ in range(20):
    n = random.randint(5, 7)
    giro = random.uniform(0, 2 * math.pi)
    escala = random.uniform(0.2, 5)
    estira = random.uniform(0.5, 2)
    o = np.array([(random.uniform(-500, 500), random.uniform(-500, 500)) for _ in range(n)])
    R = escala * np.array([[math.cos(giro), -math.sin(giro)], [math.sin(giro), math.cos(giro)]])
    d = (R @ np.diag([1, estira]) @ o.T).T + np.array([random.uniform(-1e5, 1e5), random.uniform(-1e5, 1e5)])
    d += np.array([(random.gauss(0, 0.5), random.gauss(0, 0.5)) for _ in range(n)])
    M, rms = ajuste_plano(o, d)
    pares = " ".join(f"{num(o[k, 0])} {num(o[k, 1])} {num(d[k, 0])} {num(d[k, 1])}" for k in range(n))
    lineas.append(f"ajuste {n} {pares} {num(M[0, 0])} {num(M[0, 1])} {num(M[1, 0])} {num(M[1, 1])} "
                  f"{num(rms[0])} {num(rms[1])}")

destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "clMath", "referencia.txt")
with open(destino, "w", encoding="ascii") as f:
    f.write("\n".join(lineas) + "\n")
print(destino, len(lineas))
