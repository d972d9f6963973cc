#!/usr/bin/python3
# The rings of a polygon layer as the parcel-map import should store them,
# worked out apart from the program: read with GDAL, each ring cleaned as the
# import cleans it (coordinates rounded to two decimals, a point nearer than
# 0.022 to the point kept before it left out, the ring's last point kept in
# place of the point before it) and measured by Shapely. A ring left with
# fewer than 4 points encloses nothing and is not listed.
#
#   /usr/bin/python3 tests/tools/anillos_shp.py LAYER.SHP MAP
#       one line per ring of the current records of MAP, in record and part
#       order: its area to four decimals.
import math
import sys

from osgeo import gdal, ogr
from shapely.geometry import Polygon

gdal.UseExceptions()

TOLERANCIA = 0.022


def redondea(v):
    return math.floor(v * 100 + 0.49987654321) / 100


def limpia(puntos):
    puntos = [(redondea(x), redondea(y)) for (x, y) in puntos]
    quedan = [puntos[0]]
    for p in puntos[1:]:
        if math.dist(p, quedan[-1]) >= TOLERANCIA:
            quedan.append(p)
    if quedan[-1] != puntos[-1]:
        if len(quedan) > 1:
            quedan[-1] = puntos[-1]
    return quedan


def main(ruta, mapa):
    ds = ogr.Open(ruta)
    for f in ds.GetLayer(0):
        if f.GetField("MAPA") != mapa or f.GetField("FECHABAJA") != "99999999":
            continue
        g = f.GetGeometryRef()
        poligonos = [g.GetGeometryRef(i) for i in range(g.GetGeometryCount())] \
            if g.GetGeometryType() == ogr.wkbMultiPolygon else [g]
        for p in poligonos:
            for k in range(p.GetGeometryCount()):
                a = p.GetGeometryRef(k)
                puntos = limpia([(a.GetX(i), a.GetY(i)) for i in range(a.GetPointCount())])
                if len(puntos) >= 4:
                    print("%.4f" % Polygon(puntos).area)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
