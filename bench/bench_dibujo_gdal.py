#!/usr/bin/python3
# GDAL's own rasterisation for bench/bench_dibujo_lienzo.cpp, burnt with
# RasterizeLayer from a memory layer into a new 1920 x 1080 memory raster as
# many times as asked; the seconds of each burn (and only the burn) are
# written one a line. Run with Debian's python3-gdal:
#
#   /usr/bin/python3 bench/bench_dibujo_gdal.py tests/data/dibujo/lineas_banco.zip 10
# the drawing benchmark's 50 000 lines, copied from the zipped shapefile;
#
#   /usr/bin/python3 bench/bench_dibujo_gdal.py --segmentos GRABACION 10
# every segment and dot of the full redraw, as the benchmark recorded them in
# pixels (two 64-bit counts, then x1 y1 x2 y2 of each segment and x y of each
# dot, all doubles in the machine's byte order); the counts of segments and
# dots loaded into the layer are written first, on a line of their own.
# They go in multi-part features of 1 000 segments or dots each: of the
# layouts tried (one feature per segment, per 10, per 1 000, per 100 000),
# the one GDAL burns fastest. The raster's pixel (i, j) is centred on
# (i, j), y downward, as on the canvas.
import struct
import sys
import time

import numpy as np
from osgeo import gdal, ogr

POR_OBJETO = 1000


def capa_de_zip(zip_):
    origen = ogr.Open("/vsizip/" + zip_ + "/lineas_banco.shp")
    memoria = ogr.GetDriverByName("Memory").CreateDataSource("lineas")
    return memoria, memoria.CopyLayer(origen.GetLayer(0), "lineas"), (0, 1, 0, 1080, 0, -1)


def wkb_multiparte(coordenadas, tipo_multi, tipo_parte, puntos_por_parte):
    # Well-known binary of a multi-part geometry whose parts are all alike.
    n = len(coordenadas)
    campos = [("orden", "u1"), ("tipo", "<u4")]
    if tipo_parte == 2:
        campos.append(("puntos", "<u4"))
    campos.append(("xy", "<f8", (2 * puntos_por_parte,)))
    partes = np.zeros(n, dtype=campos)
    partes["orden"] = 1
    partes["tipo"] = tipo_parte
    if tipo_parte == 2:
        partes["puntos"] = puntos_por_parte
    partes["xy"] = coordenadas
    return struct.pack("<BII", 1, tipo_multi, n) + partes.tobytes()


def capa_de_grabacion(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    nseg, npun = (int(v) for v in np.frombuffer(datos, dtype="=i8", count=2))
    if len(datos) != 16 + 8 * (4 * nseg + 2 * npun):
        raise ValueError("grabación incompleta")
    segmentos = np.frombuffer(datos, dtype="=f8", count=4 * nseg, offset=16).reshape(-1, 4)
    puntos = np.frombuffer(datos, dtype="=f8", count=2 * npun, offset=16 + 32 * nseg).reshape(-1, 2)
    memoria = ogr.GetDriverByName("Memory").CreateDataSource("redibujo")
    capa = memoria.CreateLayer("redibujo", geom_type=ogr.wkbUnknown)
    definicion = capa.GetLayerDefn()
    lotes = [wkb_multiparte(segmentos[i:i + POR_OBJETO], 5, 2, 2) for i in range(0, nseg, POR_OBJETO)]
    lotes += [wkb_multiparte(puntos[i:i + POR_OBJETO], 4, 1, 1) for i in range(0, npun, POR_OBJETO)]
    cargados = [0, 0]
    for wkb in lotes:
        geometria = ogr.CreateGeometryFromWkb(wkb)
        cargados[geometria.GetGeometryType() == ogr.wkbMultiPoint] += geometria.GetGeometryCount()
        objeto = ogr.Feature(definicion)
        objeto.SetGeometryDirectly(geometria)
        capa.CreateFeature(objeto)
    print(cargados[0], cargados[1], flush=True)
    return memoria, capa, (-0.5, 1, 0, -0.5, 0, 1)


def main():
    gdal.UseExceptions()
    gdal.PushErrorHandler("CPLQuietErrorHandler")
    if sys.argv[1] == "--segmentos":
        memoria, capa, transformacion = capa_de_grabacion(sys.argv[2])
        veces = int(sys.argv[3])
    else:
        memoria, capa, transformacion = capa_de_zip(sys.argv[1])
        veces = int(sys.argv[2])
    for _ in range(veces):
        raster = gdal.GetDriverByName("MEM").Create("", 1920, 1080, 1, gdal.GDT_Byte)
        raster.SetGeoTransform(transformacion)
        t = time.perf_counter()
        gdal.RasterizeLayer(raster, [1], capa, burn_values=[255])
        print(time.perf_counter() - t, flush=True)


if __name__ == "__main__":
    main()
