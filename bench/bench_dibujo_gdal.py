#!/usr/bin/python3
# GDAL's own rasterisation of the drawing benchmark's 50 000 lines, for
# bench/bench_dibujo_lienzo.cpp: the lines of the zipped shapefile are copied
# once into a memory layer, then burnt with RasterizeLayer into a new
# 1920 x 1080 memory raster as many times as asked; the seconds of each burn
# are written one a line. Run with Debian's python3-gdal:
#   /usr/bin/python3 bench/bench_dibujo_gdal.py tests/data/dibujo/lineas_banco.zip 10
import sys
import time

from osgeo import gdal, ogr


def main():
    zip_, veces = sys.argv[1], int(sys.argv[2])
    gdal.UseExceptions()
    gdal.PushErrorHandler("CPLQuietErrorHandler")
    origen = ogr.Open("/vsizip/" + zip_ + "/lineas_banco.shp")
    memoria = ogr.GetDriverByName("Memory").CreateDataSource("lineas")
    capa = memoria.CopyLayer(origen.GetLayer(0), "lineas")
    for _ in range(veces):
        raster = gdal.GetDriverByName("MEM").Create("", 1920, 1080, 1, gdal.GDT_Byte)
        raster.SetGeoTransform((0, 1, 0, 1080, 0, -1))
        t = time.perf_counter()
        gdal.RasterizeLayer(raster, [1], capa, burn_values=[255])
        print(time.perf_counter() - t, flush=True)


if __name__ == "__main__":
    main()
