#!/usr/bin/python3
"""Builds tests/data/clMath/referencia_utm.txt: geometry cases on map
coordinates (UTM metres with six and seven figures and centimetre decimals)
whose expected values come from GEOS through Shapely. The tests read the
table only.

Run with Debian's Python: /usr/bin/python3 tests/tools/clMath_utm_referencia.py
Each line: a kind, then numbers separated by blanks (see the comments it writes).
"""
import math
import os
import random

from shapely.geometry import LineString, Point, Polygon, box

random.seed(20261213)
lineas = []

# Two segments that touch are given as touching when GEOS puts them closer
# than this (a T-junction whose end was snapped onto the other segment lies
# within a few units in the last place of it); cases between this and the
# clear miss below are left out of the table as undecidable.
TOCA = 1e-7
FALLA = 1e-4


def num(v):
    return repr(float(v))


def cm(v):
    """A coordinate as an operator types it: centimetres, or tenths of a millimetre."""
    return round(v, random.choice([2, 3, 4]))


def origen():
    return cm(random.uniform(300000, 800000)), cm(random.uniform(4000000, 4800000))


def hacia(p, distancia, angulo):
    return cm(p[0] + distancia * math.cos(angulo)), cm(p[1] + distancia * math.sin(angulo))


def cruce(a, b, c, d):
    """The table line of two segments: whether they have one common point, and it."""
    s1, s2 = LineString([a, b]), LineString([c, d])
    g = s1.intersection(s2)
    coords = f"{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])} {num(c[0])} {num(c[1])} {num(d[0])} {num(d[1])}"
    if g.geom_type == "Point":
        return f"cruce {coords} 1 {num(g.x)} {num(g.y)}"
    if not g.is_empty:
        return f"cruce {coords} 0"  # they lie along each other: no single crossing
    dist = s1.distance(s2)
    if dist < TOCA:
        # Touching within rounding: the end that lies on the other segment.
        for p, otro in ((c, s1), (d, s1), (a, s2), (b, s2)):
            if otro.distance(Point(p)) < TOCA:
                return f"cruce {coords} 1 {num(p[0])} {num(p[1])}"
    if dist > FALLA:
        return f"cruce {coords} 0"
    return None


def anade(linea):
    if linea:
        lineas.append(linea)


lineas.append("# cruce x1 y1 x2 y2 x3 y3 x4 y4 cruza [x y]: crossing of two segments")
# The cases found on real data.
anade(cruce((376623.32, 4546605.4876), (376617.1209, 4546608.24275), (376623.32, 4546605.4876),
            (376627.4952, 4546614.1861)))
anade(cruce((374752.5325, 4545819.404), (374823.1863, 4545731.8434), (374826.382, 4545727.883),
            (374752.5325, 4545819.404)))
# Shared end points, at every pair of ends.
for _ in range(60):
    p = origen()
    a = hacia(p, random.uniform(0.5, 150), random.uniform(0, 2 * math.pi))
    b = hacia(p, random.uniform(0.5, 150), random.uniform(0, 2 * math.pi))
    s1 = (p, a) if random.random() < 0.5 else (a, p)
    s2 = (p, b) if random.random() < 0.5 else (b, p)
    anade(cruce(*s1, *s2))
# Nearly parallel edges meeting at a shared end (the sharpest corners).
for _ in range(30):
    p = origen()
    ang = random.uniform(0, 2 * math.pi)
    a = hacia(p, random.uniform(20, 200), ang)
    b = hacia(p, random.uniform(20, 200), ang + random.choice([-1, 1]) * random.uniform(1e-5, 1e-2))
    anade(cruce(p, a, b, p))
# T-junctions: an end snapped onto the other segment (in floating point).
for _ in range(60):
    p = origen()
    ang = random.uniform(0, 2 * math.pi)
    q = hacia(p, random.uniform(5, 200), ang)
    t = random.uniform(0.05, 0.95)
    pie = (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))
    otro = hacia(pie, random.uniform(1, 100), ang + random.uniform(0.2, math.pi - 0.2))
    anade(cruce(p, q, pie, otro) if random.random() < 0.5 else cruce(otro, pie, q, p))
# Proper crossings, some nearly parallel.
for _ in range(60):
    p = origen()
    ang = random.uniform(0, 2 * math.pi)
    largo = random.uniform(10, 300)
    a = hacia(p, -largo / 2, ang)
    b = hacia(p, largo / 2, ang)
    giro = random.choice([random.uniform(0.1, 1.5), random.uniform(1e-4, 1e-2)])
    c = hacia(p, -random.uniform(5, 150), ang + giro)
    d = hacia(p, random.uniform(5, 150), ang + giro)
    anade(cruce(a, b, c, d))
# Collinear pairs: touching at one end, overlapping, apart.
for _ in range(30):
    p = origen()
    ang = random.uniform(0, 2 * math.pi)
    a, b, c = hacia(p, -50, ang), p, hacia(p, random.uniform(5, 50), ang)
    anade(cruce(a, b, b, c))
    anade(cruce(a, c, b, hacia(p, 80, ang)))
    anade(cruce(a, b, hacia(p, 60, ang), hacia(p, 90, ang)))
# Near misses: an end a millimetre short of the other segment.
for _ in range(30):
    p = origen()
    ang = random.uniform(0, 2 * math.pi)
    q = hacia(p, random.uniform(5, 200), ang)
    t = random.uniform(0.05, 0.95)
    normal = ang + math.pi / 2
    pie = (p[0] + t * (q[0] - p[0]) + 0.001 * math.cos(normal), p[1] + t * (q[1] - p[1]) + 0.001 * math.sin(normal))
    anade(cruce(p, q, pie, (pie[0] + 10 * math.cos(normal), pie[1] + 10 * math.sin(normal))))


def poligono_utm(n, r):
    c = origen()
    angulos = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    return [(cm(c[0] + random.uniform(0.3, 1) * r * math.cos(a)), cm(c[1] + random.uniform(0.3, 1) * r * math.sin(a)))
            for a in angulos]


def plano(puntos):
    return " ".join(f"{num(x)} {num(y)}" for x, y in puntos)


lineas.append("# area n x0 y0 ... area longitud: area of the ring and length of the open path (parcels)")
for _ in range(40):
    n = random.randint(3, 40)
    pts = poligono_utm(n, random.choice([random.uniform(2, 20), random.uniform(20, 500)]))
    lineas.append(f"area {n} {plano(pts)} {num(Polygon(pts).area)} {num(LineString(pts).length)}")

lineas.append("# dentro x y n x0 y0 ... esperado(1/0): inside the parcel, never within a micrometre of its outline")
for _ in range(40):
    n = random.randint(3, 20)
    pts = poligono_utm(n, random.uniform(2, 200))
    pol = Polygon(pts)
    minx, miny, maxx, maxy = pol.bounds
    for _ in range(5):
        p = Point(cm(random.uniform(minx - 1, maxx + 1)), cm(random.uniform(miny - 1, maxy + 1)))
        if pol.exterior.distance(p) < 1e-6:
            continue
        lineas.append(f"dentro {num(p.x)} {num(p.y)} {n} {plano(pts)} {1 if pol.contains(p) else 0}")

lineas.append("# distancia x y n x0 y0 ... esperado: distance from the point to the polyline")
for _ in range(40):
    n = random.randint(2, 8)
    c = origen()
    pts = [hacia(c, random.uniform(0, 200), random.uniform(0, 2 * math.pi)) for _ in range(n)]
    x, y = hacia(c, random.uniform(0, 250), random.uniform(0, 2 * math.pi))
    lineas.append(f"distancia {num(x)} {num(y)} {n} {plano(pts)} {num(Point(x, y).distance(LineString(pts)))}")

lineas.append("# recorte xmin ymin xmax ymax x1 y1 x2 y2 visible [sx sy ex ey]: segment clipped to the window")
for _ in range(60):
    c = origen()
    xa, xb = sorted(cm(c[0] + random.uniform(-500, 500)) for _ in range(2))
    ya, yb = sorted(cm(c[1] + random.uniform(-500, 500)) for _ in range(2))
    x1, x2 = (cm(c[0] + random.uniform(-800, 800)) for _ in range(2))
    y1, y2 = (cm(c[1] + random.uniform(-800, 800)) for _ in range(2))
    g = box(xa, ya, xb, yb).intersection(LineString([(x1, y1), (x2, y2)]))
    if g.is_empty or g.geom_type != "LineString":
        lineas.append(f"recorte {num(xa)} {num(ya)} {num(xb)} {num(yb)} {num(x1)} {num(y1)} {num(x2)} {num(y2)} 0")
        continue
    a, b = list(g.coords)[0], list(g.coords)[-1]
    if math.dist(a, (x1, y1)) > math.dist(b, (x1, y1)):
        a, b = b, a
    lineas.append(f"recorte {num(xa)} {num(ya)} {num(xb)} {num(yb)} {num(x1)} {num(y1)} {num(x2)} {num(y2)} 1 "
                  f"{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])}")

destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "clMath", "referencia_utm.txt")
with open(destino, "w", encoding="ascii") as f:
    f.write("\n".join(lineas) + "\n")
print(destino, len(lineas))
