#!/usr/bin/python3
# dBase street tables for the linear-entity import tests, made with ogr2ogr
# from CSV (texts in Windows-1252), one row then marked deleted through GDAL.
# Run with Debian's python3-gdal (and ogr2ogr from gdal-bin):
#
#   /usr/bin/python3 tests/tools/calles_dbf.py fixtures tests/data/streets
#       Carvia.DBF (the five fields and one more), cuatro.dbf (four fields),
#       sinfecha.dbf (five fields without FECHABAJA);
#   /usr/bin/python3 tests/tools/calles_dbf.py genera FILE.dbf N
#       a table of N current rows of map 12, street numbers 1 to N.
import os
import shutil
import subprocess
import sys
import tempfile

from osgeo import gdal, ogr

gdal.UseExceptions()

CAMPOS = ["MAPA", "TTGGSS", "VIA", "DENOMINA", "FECHABAJA"]
TIPOS = ["Integer(3)", "Integer(6)", "Integer(10)", "String(25)", "String(8)"]


def dbf(destino, campos, tipos, filas):
    with tempfile.TemporaryDirectory() as t:
        ruta = os.path.join(t, "tabla.csv")
        with open(ruta, "w", encoding="utf-8") as f:
            f.write(",".join(campos) + "\n")
            for fila in filas:
                f.write(",".join('"' + str(c).replace('"', '""') + '"' for c in fila) + "\n")
        with open(ruta + "t", "w") as f:
            f.write(",".join('"' + x + '"' for x in tipos) + "\n")
        salida = os.path.join(t, "tabla.dbf")
        subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", "-lco", "ENCODING=CP1252", salida, ruta], check=True)
        shutil.copyfile(salida, destino)


def borra(ruta, fid):
    # Marked deleted in place: the table is not packed on closing.
    ds = gdal.OpenEx(ruta, gdal.OF_VECTOR | gdal.OF_UPDATE, open_options=["AUTO_REPACK=NO"])
    ds.GetLayer(0).DeleteFeature(fid)
    ds = None


def fixtures(carpeta):
    filas = [
        [12, 30100, 1, "CL MAYOR", "99999999", "a"],
        [12, 189301, 2, "PLAZA REAL", "99999999", "b"],
        [13, 30101, 3, "OTRO MAPA", "99999999", "c"],
        [12, 40100, 4, "NO ES DE CALLES", "99999999", "d"],
        [12, 30102, 5, "DADA DE BAJA", "20200101", "e"],
        [12, 30103, 6, "", "99999999", "f"],
        [12, 30104, 0, "CERO", "99999999", "g"],
        [12, 30105, 7, "BORRADA", "99999999", "h"],
        [12, 30106, 1, "AV DE ESPAÑA", "99999999", "i"],
    ]
    carvia = os.path.join(carpeta, "Carvia.DBF")
    dbf(carvia, CAMPOS + ["EXTRA"], TIPOS + ["String(4)"], filas)
    borra(carvia, 7)
    dbf(os.path.join(carpeta, "cuatro.dbf"), CAMPOS[:4], TIPOS[:4], [r[:4] for r in filas[:2]])
    dbf(os.path.join(carpeta, "sinfecha.dbf"), CAMPOS[:4] + ["OTRO"], TIPOS[:4] + ["String(8)"],
        [r[:4] + ["x"] for r in filas[:2]])


def genera(ruta, n):
    dbf(ruta, CAMPOS, TIPOS, [[12, 30100 + i % 300, i + 1, "CL CALLE NUMERO %d" % (i + 1), "99999999"]
                              for i in range(n)])


if __name__ == "__main__":
    if sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif sys.argv[1] == "genera":
        genera(sys.argv[2], int(sys.argv[3]))
