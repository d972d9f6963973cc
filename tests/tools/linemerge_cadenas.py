#!/usr/bin/python3
"""Writes tests/data/analysis/linemerge_cadenas.txt: seeded sets of disjoint
paths and rings on an integer grid, cut into 2-point segments that are
shuffled and randomly reversed, with the number of lines Shapely's linemerge
makes of each set. Every node joins at most two segments, where linking end
to end and merging at degree-2 nodes agree.

Each set: a line "caso <seed> <segments> <lines>", then one line per segment
"x1 y1 x2 y2".

Run with Debian's python3 (python3-shapely)."""
import random
import sys
from shapely.geometry import MultiLineString
from shapely.ops import linemerge


def camino(azar, usados, anillo):
    # A self-avoiding walk on the grid that touches no earlier walk.
    for _ in range(50):
        x, y = azar.randrange(0, 60), azar.randrange(0, 60)
        if (x, y) in usados:
            continue
        pts = [(x, y)]
        vistos = {(x, y)}
        largo = azar.randrange(1, 12)
        for _ in range(largo):
            opciones = [(pts[-1][0] + dx, pts[-1][1] + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            opciones = [p for p in opciones if p not in vistos and p not in usados]
            if not opciones:
                break
            p = azar.choice(opciones)
            pts.append(p)
            vistos.add(p)
        if anillo:
            # A square ring instead of a walk.
            lado = azar.randrange(1, 4)
            pts = [(x, y), (x + lado, y), (x + lado, y + lado), (x, y + lado), (x, y)]
            celdas = {(x + i, y + j) for i in range(lado + 1) for j in range(lado + 1)}
            if celdas & usados:
                continue
            usados |= {(a + i, b + j) for a, b in celdas for i in (-1, 0, 1) for j in (-1, 0, 1)}
            return pts
        if len(pts) < 2:
            continue
        usados |= {(a + i, b + j) for a, b in pts for i in (-1, 0, 1) for j in (-1, 0, 1)}
        return pts
    return None


def main():
    salida = []
    for semilla in range(1, 201):
        azar = random.Random(semilla)
        usados = set()
        segmentos = []
        for _ in range(azar.randrange(1, 9)):
            pts = camino(azar, usados, azar.random() < 0.3)
            if pts is None:
                continue
            segmentos += [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
        azar.shuffle(segmentos)
        segmentos = [(b, a) if azar.random() < 0.5 else (a, b) for a, b in segmentos]
        fusion = linemerge(MultiLineString([list(s) for s in segmentos]))
        lineas = len(fusion.geoms) if hasattr(fusion, "geoms") else 1
        salida.append(f"caso {semilla} {len(segmentos)} {lineas}")
        salida += [f"{a[0]} {a[1]} {b[0]} {b[1]}" for a, b in segmentos]
    sys.stdout.write("\n".join(salida) + "\n")


if __name__ == "__main__":
    main()
