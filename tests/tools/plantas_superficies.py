#!/usr/bin/python3
"""Writes tests/data/sketch/plantas_superficies.txt: seeded floor drawings of
rooms, each a grid of quadrilaterals whose corners are moved off the lattice
(centimetre coordinates), drawn as the polylines of the grid's rows and
columns, with one unit centroid per room. Each room's area comes from
Shapely; the test draws the floor, runs the floor surface calculation and
compares the surfaces written into the centroids.

Lines of the file:
  planta <seed> <columns> <rows>
  nodo <i> <j> <x> <y>          (i column, j row)
  local <i> <j> <x> <y> <area>  (the room of cell i, j: a point inside, its area)

Run with Debian's Python: /usr/bin/python3 tests/tools/plantas_superficies.py
"""
import os
import random

from shapely.geometry import Polygon

LADO = 4.0
SALIDA = os.path.join(os.path.dirname(__file__), "..", "data", "sketch", "plantas_superficies.txt")


def planta(semilla, f):
    g = random.Random(semilla)
    nx, ny = g.randint(1, 5), g.randint(1, 4)
    nodos = {}
    for i in range(nx + 1):
        for j in range(ny + 1):
            x = 1000 + i * LADO + g.uniform(-0.8, 0.8)
            y = 1000 + j * LADO + g.uniform(-0.8, 0.8)
            nodos[i, j] = (round(x, 2), round(y, 2))
    f.write(f"planta {semilla} {nx} {ny}\n")
    for (i, j), (x, y) in sorted(nodos.items()):
        f.write(f"nodo {i} {j} {x:.2f} {y:.2f}\n")
    for i in range(nx):
        for j in range(ny):
            p = Polygon([nodos[i, j], nodos[i + 1, j], nodos[i + 1, j + 1], nodos[i, j + 1]])
            assert p.is_valid
            c = p.representative_point()
            f.write(f"local {i} {j} {c.x:.4f} {c.y:.4f} {p.area:.6f}\n")


def main():
    os.makedirs(os.path.dirname(SALIDA), exist_ok=True)
    with open(SALIDA, "w") as f:
        for semilla in range(1, 13):
            planta(semilla, f)


if __name__ == "__main__":
    main()
