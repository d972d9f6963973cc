#!/usr/bin/python3
# Exports the 50 000 lines of the drawing benchmark (bench/bench_dibujo_lienzo.cpp)
# as a zipped shapefile, tests/data/dibujo/lineas_banco.zip, so that the
# benchmark can time gdal_rasterize burning the same lines into a raster of
# the canvas size. The lines come from the same integer generator as the
# benchmark's, so both sides hold exactly the same coordinates.
# Run once with Debian's python3-gdal: /usr/bin/python3 tests/tools/dibujo_banco_lineas.py
import os
import tempfile
import zipfile

from osgeo import ogr

LINEAS = 50000


class Generador:
    """The benchmark's generator: a 31-bit linear congruential sequence."""

    def __init__(self, semilla):
        self.x = semilla

    def siguiente(self, modulo):
        self.x = (1103515245 * self.x + 12345) % 2147483648
        return (self.x >> 8) % modulo


def lineas():
    g = Generador(12345)
    for _ in range(LINEAS):
        x = 10 + g.siguiente(1900)
        y = 10 + g.siguiente(1060)
        puntos = [(x, y)]
        for _ in range(2):
            x += g.siguiente(81) - 40
            y += g.siguiente(81) - 40
            puntos.append((x, y))
        yield puntos


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    destino = os.path.join(raiz, "tests", "data", "dibujo", "lineas_banco.zip")
    with tempfile.TemporaryDirectory() as tmp:
        ruta = os.path.join(tmp, "lineas_banco.shp")
        ds = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(ruta)
        capa = ds.CreateLayer("lineas_banco", geom_type=ogr.wkbLineString)
        capa.CreateField(ogr.FieldDefn("id", ogr.OFTInteger))
        for i, puntos in enumerate(lineas()):
            f = ogr.Feature(capa.GetLayerDefn())
            f.SetField("id", i)
            g = ogr.Geometry(ogr.wkbLineString)
            for x, y in puntos:
                g.AddPoint_2D(float(x), float(y))
            f.SetGeometry(g)
            capa.CreateFeature(f)
        ds = None
        with zipfile.ZipFile(destino, "w", zipfile.ZIP_DEFLATED) as z:
            for ext in ("shp", "shx", "dbf"):
                z.write(os.path.join(tmp, "lineas_banco." + ext), "lineas_banco." + ext)
    print(destino)


if __name__ == "__main__":
    main()
