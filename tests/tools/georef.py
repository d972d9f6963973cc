#!/usr/bin/python3
"""Georeferenced rasters made by GDAL, and their corners as GDAL reads them.

    georef.py ers RUTA.ers COLUMNAS FILAS XMIN YMAX TAMAÑO [EPSG]
        an ER Mapper raster (the header and its data file); with an EPSG
        code the header carries a CoordinateSpace block.
    georef.py jpeg RUTA.jpg COLUMNAS FILAS XMIN YMAX TAMAÑO
        a JPEG picture with its world file beside it as ".jgw".
    georef.py esquinas RUTA
        "XMIN YMIN XMAX YMAX" of the raster's outer corners as gdalinfo
        gives them (for a picture, from the world file GDAL finds beside it).
"""
import os
import sys

from osgeo import gdal, osr

gdal.UseExceptions()


def transformacion(xmin, ymax, tam):
    return (float(xmin), float(tam), 0.0, float(ymax), 0.0, -float(tam))


def ers(ruta, columnas, filas, xmin, ymax, tam, epsg=None):
    d = gdal.GetDriverByName("ERS").Create(ruta, int(columnas), int(filas), 1, gdal.GDT_Byte)
    d.SetGeoTransform(transformacion(xmin, ymax, tam))
    if epsg:
        s = osr.SpatialReference()
        s.ImportFromEPSG(int(epsg))
        d.SetProjection(s.ExportToWkt())
    d.GetRasterBand(1).Fill(128)
    d = None


def jpeg(ruta, columnas, filas, xmin, ymax, tam):
    m = gdal.GetDriverByName("MEM").Create("", int(columnas), int(filas), 3, gdal.GDT_Byte)
    m.SetGeoTransform(transformacion(xmin, ymax, tam))
    for b in range(1, 4):
        m.GetRasterBand(b).Fill(60 * b)
    gdal.GetDriverByName("JPEG").CreateCopy(ruta, m, options=["WORLDFILE=YES"])
    base = os.path.splitext(ruta)[0]
    os.replace(base + ".wld", base + ".jgw")
    aux = ruta + ".aux.xml"
    if os.path.exists(aux):
        os.remove(aux)


def esquinas(ruta):
    c = gdal.Info(ruta, format="json")["cornerCoordinates"]
    xmin, ymax = c["upperLeft"]
    xmax, ymin = c["lowerRight"]
    print("%.6f %.6f %.6f %.6f" % (xmin, ymin, xmax, ymax))


if __name__ == "__main__":
    orden, argumentos = sys.argv[1], sys.argv[2:]
    {"ers": ers, "jpeg": jpeg, "esquinas": esquinas}[orden](*argumentos)
