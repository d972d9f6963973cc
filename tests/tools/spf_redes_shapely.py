#!/usr/bin/python3
"""Writes tests/data/analysis/redes_shapely.txt: seeded random networks of
boundary lines with integer-metre ends (a lattice of 10 m cells with edges
taken away, buildings as islands, single dangling arcs, chains merged into
polylines), each with Shapely's polygonize_full answer: the areas of the
faces, sorted, and the number of dangles. Networks with cut edges or invalid
rings are left out.

Run with Debian's Python: /usr/bin/python3 tests/tools/spf_redes_shapely.py
"""
import os
import random

from shapely.geometry import LineString
from shapely.ops import polygonize_full

LADO = 10


def red(semilla):
    g = random.Random(semilla)
    n = g.randint(2, 6)
    aristas = set()
    for i in range(n + 1):
        for j in range(n + 1):
            if i < n and g.random() > 0.3:
                aristas.add(((i, j), (i + 1, j)))
            if j < n and g.random() > 0.3:
                aristas.add(((i, j), (i, j + 1)))
    # Take away dangling edges until none is left.
    while True:
        grado = {}
        for a, b in aristas:
            grado[a] = grado.get(a, 0) + 1
            grado[b] = grado.get(b, 0) + 1
        sueltas = {e for e in aristas if grado[e[0]] == 1 or grado[e[1]] == 1}
        if not sueltas:
            break
        aristas -= sueltas
    pts = lambda v: (v[0] * LADO, v[1] * LADO)
    segmentos = [(pts(a), pts(b)) for a, b in sorted(aristas)]
    nodos = sorted({v for e in aristas for v in e})
    lineas = []
    # Single dangling arcs into a cell, away from its building.
    for v in nodos:
        if g.random() < 0.15:
            x, y = pts(v)
            segmentos.append(((x, y), (x + 2, y + 1)))
    # Merge chains through points of two edges into polylines.
    vecinos = {}
    for a, b in segmentos:
        vecinos.setdefault(a, []).append(b)
        vecinos.setdefault(b, []).append(a)
    usadas = set()

    def clave(a, b):
        return (a, b) if a <= b else (b, a)

    def camino(a, b):
        linea = [a, b]
        usadas.add(clave(a, b))
        while len(vecinos[b]) == 2:
            c = [w for w in vecinos[b] if clave(b, w) not in usadas]
            if not c:
                break
            usadas.add(clave(b, c[0]))
            linea.append(c[0])
            b = c[0]
        return linea

    for a in sorted(vecinos):
        if len(vecinos[a]) != 2:
            for b in sorted(vecinos[a]):
                if clave(a, b) not in usadas:
                    lineas.append(camino(a, b))
    for a in sorted(vecinos):
        for b in sorted(vecinos[a]):
            if clave(a, b) not in usadas:
                lineas.append(camino(a, b))
    # Buildings: closed outlines inside some cells.
    for i in range(n):
        for j in range(n):
            if g.random() < 0.2:
                x, y = i * LADO + 3, j * LADO + 3
                lineas.append([(x, y), (x + 4, y), (x + 4, y + 4), (x, y + 4), (x, y)])
    g.shuffle(lineas)
    return [l[::-1] if g.random() < 0.5 else l for l in lineas]


def main():
    salida = os.path.join(os.path.dirname(__file__), '..', 'data', 'analysis', 'redes_shapely.txt')
    with open(salida, 'w') as f:
        f.write('# Networks and Shapely polygonize_full answers; made by tests/tools/spf_redes_shapely.py\n')
        for semilla in range(1, 201):
            lineas = red(semilla)
            if not lineas:
                continue
            caras, cortes, colgantes, invalidos = polygonize_full([LineString(l) for l in lineas])
            if not cortes.is_empty or not invalidos.is_empty or caras.is_empty:
                continue
            f.write('red %d %d\n' % (semilla, len(lineas)))
            for l in lineas:
                f.write('l ' + ' '.join('%d %d' % p for p in l) + '\n')
            areas = sorted(p.area for p in caras.geoms)
            f.write('caras %d %s\n' % (len(areas), ' '.join('%.4f' % a for a in areas)))
            f.write('colgantes %d\n' % len(colgantes.geoms))


if __name__ == '__main__':
    main()
