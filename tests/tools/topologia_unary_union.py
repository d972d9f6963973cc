#!/usr/bin/python3
"""Writes tests/data/analysis/topologia_unary_union.txt: seeded networks of
straight lines between whole-metre points, with the number of pieces
Shapely's unary_union nodes them into and the number of lines linemerge makes
of those pieces. Networks where two nodes, or a node and a piece it is not on,
come nearer than 5 cm are left out (the topology snaps there by design).

Each network: a line "red <seed> <lines> <pieces> <merged>", then one line
per input line "x1 y1 x2 y2".

Run with Debian's python3 (python3-shapely)."""
import random
import sys
from shapely.geometry import LineString, MultiLineString, Point
from shapely.ops import linemerge, unary_union


def bien_separada(piezas):
    nodos = {}
    for p in piezas:
        for c in (p.coords[0], p.coords[-1]):
            nodos[c] = Point(c)
    lista = list(nodos.values())
    for i in range(len(lista)):
        for j in range(i + 1, len(lista)):
            if lista[i].distance(lista[j]) < 0.05:
                return False
    for n in lista:
        for p in piezas:
            if n.distance(p) < 0.05 and (n.coords[0] != p.coords[0] and n.coords[0] != p.coords[-1]):
                return False
    return True


def main():
    salida = []
    semilla = 0
    redes = 0
    while redes < 300:
        semilla += 1
        azar = random.Random(semilla)
        lineas = []
        for _ in range(azar.randrange(1, 9)):
            a = (azar.randrange(0, 9), azar.randrange(0, 9))
            b = (azar.randrange(0, 9), azar.randrange(0, 9))
            if a != b:
                lineas.append((a, b))
        if not lineas:
            continue
        union = unary_union(MultiLineString([list(l) for l in lineas]))
        piezas = list(union.geoms) if hasattr(union, "geoms") else [union]
        if not bien_separada(piezas):
            continue
        fusion = linemerge(piezas)
        unidas = len(fusion.geoms) if hasattr(fusion, "geoms") else 1
        salida.append(f"red {semilla} {len(lineas)} {len(piezas)} {unidas}")
        salida += [f"{a[0]} {a[1]} {b[0]} {b[1]}" for a, b in lineas]
        redes += 1
    sys.stdout.write("\n".join(salida) + "\n")


if __name__ == "__main__":
    main()
