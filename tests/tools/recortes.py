#!/usr/bin/python3
"""Writes the table of cut lines that the merge tests compare with: seeded
random polylines over a four-cornered zone, and for each the number and total
length of the pieces inside it (Shapely's intersection) and outside it
(Shapely's difference), each piece merged end to end.

Lines that cross themselves are left out (Shapely splits them where they
cross). Every vertex lies at least 1 mm (0.001) from the zone's edges, so that no
piece depends on how a point on the edge is taken.

    /usr/bin/python3 tests/tools/recortes.py > tests/data/reunion/recortes.txt
"""
import random

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import linemerge

# South-west, north-west, north-east, south-east.
ESQUINAS = [(0.0, 0.0), (5.0, 100.0), (110.0, 95.0), (100.0, -5.0)]
MARGEN = 0.001


def piezas(g):
    if g.is_empty:
        return []
    if g.geom_type == "LineString":
        return [g]
    lineas = [p for p in getattr(g, "geoms", []) if p.geom_type == "LineString" and p.length > 0]
    if not lineas:
        return []
    m = linemerge(lineas)
    return [m] if m.geom_type == "LineString" else list(m.geoms)


def main():
    azar = random.Random(20261213)
    zona = Polygon(ESQUINAS)
    borde = zona.exterior
    print("# zona " + " ".join("%r %r" % p for p in ESQUINAS))
    print("# puntos x y ... | interior: piezas longitud | exterior: piezas longitud")
    casos = 0
    while casos < 300:
        n = azar.randint(2, 14)
        puntos = []
        while len(puntos) < n:
            p = (round(azar.uniform(-60, 170), 3), round(azar.uniform(-60, 160), 3))
            if borde.distance(Point(p)) >= MARGEN and (not puntos or p != puntos[-1]):
                puntos.append(p)
        linea = LineString(puntos)
        # A line that crosses itself is noded at the crossing by Shapely.
        if not linea.is_simple:
            continue
        dentro = piezas(linea.intersection(zona))
        fuera = piezas(linea.difference(zona))
        print("%d %s | %d %.9f | %d %.9f" % (
            n, " ".join("%r %r" % p for p in puntos),
            len(dentro), sum(p.length for p in dentro),
            len(fuera), sum(p.length for p in fuera)))
        casos += 1


main()
