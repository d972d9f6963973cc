#!/usr/bin/python3
"""Writes tests/data/graphic/transforma_shapely.txt: polylines carried through
the similarity given by two source points and their two destinations, with an
optional mirror about the vertical through the first destination, computed by
Shapely's affine_transform (and scale for the mirror). The similarity is
derived here with complex numbers, independently of the program's formulas."""
import random
from pathlib import Path

from shapely.affinity import affine_transform, scale
from shapely.geometry import LineString

casos = [
    # (name, source points, destinations, mirror, vertices)
    ("cuarto_de_vuelta_al_doble", (0, 0, 10, 0), (100, 100, 100, 120), False, [(0, 0), (10, 0), (10, 5), (-3, 7)]),
    ("giro_puro_sobre_centro", (10, 10, 30, 10), (10, 10, 10, 30), False, [(10, 10), (30, 10), (25, 40)]),
    ("duplicado_escala_10", (10, 10, 110, 10), (50, 50, 1050, 50), False, [(10, 10), (30, 10), (30, 20)]),
    ("duplicado_simetria", (10, 10, 1010, 10), (50, 0, 1050, 0), True, [(10, 10), (30, 10), (20, 35)]),
    ("simetria_en_el_sitio", (10, 10, 110, 10), (10, 10, 110, 10), True, [(10, 10), (30, 10), (12, -4)]),
    ("utm_recalculo", (441230.25, 4470120.5, 441530.75, 4470410.0), (441231.0, 4470118.0, 441529.5, 4470412.25),
     False, [(441230.25, 4470120.5), (441400.125, 4470250.375), (441600.0, 4470001.0)]),
    ("media_vuelta_y_mitad", (0, 0, 4, 0), (5, 5, 3, 5), False, [(0, 0), (4, 0), (4, 4), (0, 4), (0, 0)]),
]
azar = random.Random(20261213)
for k in range(6):
    o = [azar.uniform(-1e5, 1e5) for _ in range(4)]
    d = [azar.uniform(-1e5, 1e5) for _ in range(4)]
    v = [(azar.uniform(-1e5, 1e5), azar.uniform(-1e5, 1e5)) for _ in range(5)]
    casos.append((f"azar{k}", tuple(o), tuple(d), k % 2 == 1, v))

lineas = []
for nombre, (x1, y1, x2, y2), (X1, Y1, X2, Y2), simetria, vertices in casos:
    m = (complex(X2, Y2) - complex(X1, Y1)) / (complex(x2, y2) - complex(x1, y1))
    c = complex(X1, Y1) - m * complex(x1, y1)
    g = affine_transform(LineString(vertices), [m.real, -m.imag, m.imag, m.real, c.real, c.imag])
    if simetria:
        g = scale(g, xfact=-1, yfact=1, origin=(X1, 0))
    lineas.append(f"caso {nombre} {x1!r} {y1!r} {x2!r} {y2!r} {X1!r} {Y1!r} {X2!r} {Y2!r} {int(simetria)}")
    for (x, y), (X, Y) in zip(vertices, g.coords):
        lineas.append(f"vertice {x!r} {y!r} {X!r} {Y!r}")
Path(__file__).resolve().parent.parent.joinpath("tests/data/graphic/transforma_shapely.txt").write_text(
    "\n".join(lineas) + "\n")
