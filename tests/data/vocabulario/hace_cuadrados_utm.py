#!/usr/bin/python3
"""Builds cuadrados_utm.txt: the MGRS 100-kilometre square letters of every
square of the UTM zones 27 to 31 that the cadastral sheet codes use, as
GeographicLib's GeoConvert (Debian package geographiclib-tools) letters them.
Run once by hand; the tests read the committed table and never call the tool.

Each line: zone, easting and northing of a point (metres), and the two letters.
Besides the centre of each square, points near its corners are taken so that
the letters are checked right up to the square's edges."""
import subprocess

CUADRADOS = {  # zone: (easting range, northing range) in hundreds of km
    27: (range(7, 8), range(30, 32)),
    28: (range(2, 7), range(30, 33)),
    29: (range(4, 8), range(39, 49)),
    30: (range(2, 8), range(39, 49)),
    31: (range(2, 7), range(39, 49)),
}

puntos = []
for huso, (es, ns) in CUADRADOS.items():
    for e in es:
        for n in ns:
            for dx, dy in ((50000, 50000), (0.5, 0.5), (99999.5, 99999.5)):
                puntos.append((huso, e * 100000 + dx, n * 100000 + dy))

# A point inside a sheet, away from every edge.
puntos.append((30, 440123.4, 4474567.8))

entrada = "".join(f"{h}n {x} {y}\n" for h, x, y in puntos)
salida = subprocess.run(["GeoConvert", "-m", "-p", "0"], input=entrada, capture_output=True,
                        text=True, check=True).stdout.split()
assert len(salida) == len(puntos), salida
with open("cuadrados_utm.txt", "w") as f:
    f.write("# huso este norte letras (GeoConvert -m)\n")
    for (h, x, y), mgrs in zip(puntos, salida):
        # MGRS: zone figures, band letter, then the two square letters.
        letras = mgrs[len(str(h)) + 1:len(str(h)) + 3]
        f.write(f"{h} {x} {y} {letras}\n")
