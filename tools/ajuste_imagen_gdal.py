#!/usr/bin/python3
"""Writes tests/data/graphic/ajuste_imagen_gdal.txt: image-to-terrain fits of
3 to 7 point pairs computed by GDAL's gdaltransform (first-order polynomial),
and the terrain points it gives for a few image points. Every case is a
rotation with one scale per axis, which the program's fit reproduces exactly,
plus a small disturbance in the last cases."""
import math
import subprocess
from pathlib import Path

casos = [
    # (name, angle degrees, scale x, scale y, shift x, shift y, image points, noise)
    ("recto", 0, 2.0, 2.0, 1000, 2000, [(5, 10), (100, 10), (50, 150)], 0),
    ("girado30", 30, 0.5, 0.5, 441230.25, 4470120.5, [(0, 0), (299, 0), (299, 199), (0, 199)], 0),
    ("anisotropo", -12.5, 1.25, 0.8, 350000, 4200000, [(10, 20), (250, 30), (240, 180), (20, 170), (130, 90)], 0),
    ("siete", 200, 3.0, 3.0, 500, -700, [(1, 1), (50, 7), (120, 33), (200, 90), (280, 150), (90, 190), (10, 120)], 0),
    ("ruido", 5, 1.0, 1.0, 0, 0, [(0, 0), (100, 0), (100, 100), (0, 100)], 0.01),
]
consultas = [(0, 0), (150, 100), (299, 199), (-20, 250)]
lineas = []
for nombre, ang, sx, sy, tx, ty, img, ruido in casos:
    a = math.radians(ang)
    def terreno(x, y):
        u, v = x * sx, y * sy
        return (tx + u * math.cos(a) - v * math.sin(a), ty + u * math.sin(a) + v * math.cos(a))
    pares = []
    for k, (x, y) in enumerate(img):
        X, Y = terreno(x, y)
        d = ruido * (1 if k % 2 == 0 else -1)
        pares.append((x, y, X + d, Y - d))
    gcp = []
    for x, y, X, Y in pares:
        gcp += ["-gcp", repr(x), repr(y), repr(X), repr(Y)]
    entrada = "".join(f"{x} {y}\n" for x, y in consultas)
    salida = subprocess.run(["gdaltransform", *gcp, "-order", "1", "-output_xy"], input=entrada, text=True,
                            capture_output=True, check=True).stdout.split("\n")
    lineas.append(f"caso {nombre} {len(pares)} {ruido}")
    for x, y, X, Y in pares:
        lineas.append(f"par {x!r} {y!r} {X!r} {Y!r}")
    for (x, y), s in zip(consultas, salida):
        X, Y = s.split()[:2]
        lineas.append(f"consulta {x} {y} {X} {Y}")
Path(__file__).resolve().parent.parent.joinpath("tests/data/graphic/ajuste_imagen_gdal.txt").write_text(
    "\n".join(lineas) + "\n")
