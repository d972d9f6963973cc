#!/usr/bin/python3
"""Pairs of the inheritance export computed with Shapely, as an oracle.

    csp_herencia.py DATOS
        DATOS: a first line "modo resolucion" (modo 0: the centroid's point
        only, 1: the whole recinto), then one line per centroid:
        "S x y [px py ...]" for an upper one, "I x y [px py ...]" for a lower
        one, with its recinto's points (closed rings).
        Prints "superior inferior" (indices in each list) for every pair, in
        upper order, then lower order.
"""
import sys

from shapely.geometry import LineString, Point, Polygon


def caja(c):
    xs = [c["x"]] + [p[0] for p in c["p"]]
    ys = [c["y"]] + [p[1] for p in c["p"]]
    return min(xs), min(ys), max(xs), max(ys)


def en_caja(b, x, y):
    return b[0] <= x <= b[2] and b[1] <= y <= b[3]


def main(ruta):
    lineas = open(ruta).read().split("\n")
    modo, resolucion = lineas[0].split()
    todo, resolucion = modo == "1", float(resolucion)
    sup, inf = [], []
    for l in lineas[1:]:
        if not l.strip():
            continue
        t = l.split()
        v = [float(x) for x in t[1:]]
        c = {"x": v[0], "y": v[1], "p": list(zip(v[2::2], v[3::2]))}
        (sup if t[0] == "S" else inf).append(c)
    for c in sup + inf:
        c["caja"] = caja(c) if (c in sup or todo) else (c["x"], c["y"], c["x"], c["y"])
    for iu, u in enumerate(sup):
        if len(u["p"]) < 2:
            continue
        pu, bu = Polygon(u["p"]), u["caja"]
        for il, l in enumerate(inf):
            par = en_caja(bu, l["x"], l["y"]) and pu.contains(Point(l["x"], l["y"]))
            bl = l["caja"]
            if not par and todo and len(l["p"]) > 1 and bl[0] <= bu[2] and bl[1] <= bu[3] and bl[2] >= bu[0] \
                    and bl[3] >= bu[1]:
                pl, borde = Polygon(l["p"]), LineString(l["p"])
                x = bl[0]
                while x <= bl[2] and not par:
                    y = bl[1]
                    while y <= bl[3]:
                        q = Point(x, y)
                        if en_caja(bu, x, y) and pu.contains(q) and pl.contains(q) and borde.distance(q) > 0.05:
                            par = True
                            break
                        y += resolucion
                    x += resolucion
            if par:
                print(iu, il)


if __name__ == "__main__":
    main(sys.argv[1])
