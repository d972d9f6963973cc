#!/usr/bin/python3
"""Surfaces of the sketch centroids of tests/data/croquis/plantas_superficies.txt
computed with Shapely: each centroid's polygon is the smallest closed line of
its level holding it (CP centroids on LP lines, every other centroid on LI
lines), less the lines of that level inside it that do not hold it.

  superficies_croquis.py FILE            prints "floor label area" per centroid
  superficies_croquis.py --escribe FILE  writes the areas back into FILE
"""
import sys

from shapely.geometry import Point, Polygon


def lee(ruta):
    return open(ruta, encoding="utf-8").read().splitlines()


def calcula(lineas):
    planta, anillos, areas = None, {}, {}
    for n, linea in enumerate(lineas):
        t = linea.split()
        if not t or t[0].startswith("#"):
            continue
        if t[0] == "P":
            planta = t[1]
        elif t[0] == "L":
            v = list(map(float, t[2:]))
            anillos.setdefault((planta, t[1]), []).append(Polygon(list(zip(v[0::2], v[1::2]))))
        elif t[0] == "C":
            linea_nivel = "LP" if t[1] == "CP" else "LI"
            p = Point(float(t[3]), float(t[4]))
            candidatos = [a for a in anillos.get((planta, linea_nivel), []) if a.contains(p)]
            exterior = min(candidatos, key=lambda a: a.area)
            huecos = [a.exterior.coords for a in anillos[(planta, linea_nivel)]
                      if a is not exterior and exterior.contains(a) and not a.contains(p)]
            areas[n] = (planta, t[2], Polygon(exterior.exterior.coords, huecos).area)
    return areas


def main():
    escribe = sys.argv[1] == "--escribe"
    ruta = sys.argv[-1]
    lineas = lee(ruta)
    areas = calcula(lineas)
    if not escribe:
        for planta, rotulo, area in areas.values():
            print(planta, rotulo, "%.3f" % area)
        return
    for n, (_, _, area) in areas.items():
        t = lineas[n].split()
        lineas[n] = " ".join(t[:5] + ["%.3f" % area])
    open(ruta, "w", encoding="utf-8").write("\n".join(lineas) + "\n")


main()
