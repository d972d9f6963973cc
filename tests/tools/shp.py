#!/usr/bin/python3
# Shapefile layers for the shapefile and dBase reader tests, and the dump of a
# layer as GDAL reads it, which the tests compare with the program's reader.
# Run with Debian's python3-gdal (and ogr2ogr from gdal-bin):
#
#   /usr/bin/python3 tests/tools/shp.py fixtures tests/data/shp
#       the small layers kept in the repository, made with ogr2ogr from CSV
#       with WKT geometry (text fields in Windows-1252);
#   /usr/bin/python3 tests/tools/shp.py genera FOLDER N [NAME]
#       a layer of N square parcels whose rings hold 9 points, with 17 fields;
#   /usr/bin/python3 tests/tools/shp.py vuelca FILE.shp
#       every record as GDAL reads it, after a line "N count": one line "R n parts points" (or "R n -"
#       for no geometry), one line "P ..." per part with the part's points as
#       the hexadecimal bytes of their little-endian doubles, parts sorted, and
#       one line "F NAME value" per field, the value as the hexadecimal bytes of
#       its UTF-8 text: texts with their trailing blanks taken off, numbers as
#       the bytes of their double, dates as YYYYMMDD; "-" when the field is
#       empty.
import os
import struct
import subprocess
import sys
import tempfile

from osgeo import gdal, ogr

gdal.UseExceptions()


def ogr2ogr(destino, csv, tipo, donde=None):
    orden = ["ogr2ogr", "-f", "ESRI Shapefile", "-lco", "ENCODING=CP1252", "-nlt", tipo,
             "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO"]
    if donde:
        orden += ["-where", donde]
    subprocess.run(orden + [destino, csv], check=True)


def csv(carpeta, nombre, tipos, filas):
    ruta = os.path.join(carpeta, nombre + ".csv")
    with open(ruta, "w", encoding="utf-8") as f:
        for fila in filas:
            f.write(",".join('"' + c.replace('"', '""') + '"' for c in fila) + "\n")
    with open(ruta + "t", "w") as f:
        f.write(",".join('"' + t + '"' for t in tipos) + "\n")
    return ruta


def fixtures(destino):
    with tempfile.TemporaryDirectory() as t:
        parcelas = csv(t, "parcelas", ["WKT", "String(14)", "Integer(5)", "Real(12.3)", "String(20)", "Date"], [
            ["WKT", "refcat", "MAPA", "AREA", "NOMBRE", "FECHA"],
            ["POLYGON((300000 4000000,300000 4000010,300010 4000010,300010 4000000,300000 4000000))",
             "1234501VK4713S", "42", "100.5", "Peñón Ávila", "2020-01-02"],
            ["POLYGON((300020 4000000,300020 4000030,300050 4000030,300050 4000000,300020 4000000),"
             "(300030 4000010,300040 4000010,300040 4000020,300030 4000020,300030 4000010))",
             "28079A00200003", "7", "800.125", "Camino «viejo»", ""],
            ["MULTIPOLYGON(((300100 4000100,300100 4000110,300110 4000110,300110 4000100,300100 4000100)),"
             "((300200 4000200,300200 4000205,300205 4000205,300205 4000200,300200 4000200)))",
             "", "", "", "", "1999-12-31"],
        ])
        ogr2ogr(os.path.join(destino, "parcelas.shp"), parcelas, "PROMOTE_TO_MULTI")
        ogr2ogr(os.path.join(destino, "vacia.shp"), parcelas, "POLYGON", "MAPA < 0")
        ejes = csv(t, "ejes", ["WKT", "Integer(5)", "String(25)"], [
            ["WKT", "VIA", "DENOMINA"],
            ["LINESTRING(300000 4000000,300100 4000050.25,300200 4000000)", "1", "CALLE MAYOR"],
            ["MULTILINESTRING((300000 4000100,300050 4000100),(300060 4000100,300070 4000120,300090 4000130))",
             "1002", "AVDA. DE LA CONSTITUCIÓN"],
        ])
        ogr2ogr(os.path.join(destino, "ejes.shp"), ejes, "MULTILINESTRING")
        rotulos = csv(t, "rotulos", ["WKT", "String(10)", "Real(6.1)"], [
            ["WKT", "TEXTO", "ANGULO"],
            ["POINT(300001.5 4000002.25)", "12", "90.0"],
            ["POINT(-1.0e-3 5e9)", "S/N", "-0.5"],
        ])
        ogr2ogr(os.path.join(destino, "rotulos.shp"), rotulos, "POINT")
        nulos = csv(t, "nulos", ["WKT", "Integer(3)"], [["WKT", "N"], ["", "1"], ["", "2"], ["", "3"]])
        ogr2ogr(os.path.join(destino, "nulos.shp"), nulos, "POLYGON")
    for f in os.listdir(destino):
        if f.endswith(".prj"):
            os.remove(os.path.join(destino, f))


CAMPOS = [("REFCAT", ogr.OFTString, 14, 0), ("MAPA", ogr.OFTInteger, 5, 0), ("DELEGACIO", ogr.OFTInteger, 2, 0),
          ("MUNICIPIO", ogr.OFTInteger, 3, 0), ("MASA", ogr.OFTString, 5, 0), ("HOJA", ogr.OFTString, 7, 0),
          ("TIPO", ogr.OFTString, 1, 0), ("PARCELA", ogr.OFTString, 5, 0), ("COORX", ogr.OFTReal, 12, 2),
          ("COORY", ogr.OFTReal, 12, 2), ("VIA", ogr.OFTInteger, 5, 0), ("NUMERO", ogr.OFTInteger, 4, 0),
          ("NUMERODUP", ogr.OFTString, 1, 0), ("NUMSYMBOL", ogr.OFTInteger, 1, 0), ("AREA", ogr.OFTReal, 12, 3),
          ("FECHAALTA", ogr.OFTInteger, 8, 0), ("NINTERNO", ogr.OFTString, 10, 0)]


def genera(carpeta, n, nombre="capa"):
    # Square parcels of 10 m in rows of 100, each ring with a point at the
    # middle of every side: 9 points, closed.
    os.makedirs(carpeta, exist_ok=True)
    fuente = ogr.GetDriverByName("ESRI Shapefile").CreateDataSource(carpeta)
    capa = fuente.CreateLayer(nombre, geom_type=ogr.wkbPolygon, options=["ENCODING=CP1252"])
    for c, tipo, ancho, decimales in CAMPOS:
        d = ogr.FieldDefn(c, tipo)
        d.SetWidth(ancho)
        d.SetPrecision(decimales)
        capa.CreateField(d)
    definicion = capa.GetLayerDefn()
    fuente.StartTransaction()
    for i in range(n):
        x = 300000.0 + 10.0 * (i % 100)
        y = 4000000.0 + 10.0 * (i // 100)
        anillo = ogr.Geometry(ogr.wkbLinearRing)
        for px, py in ((0, 0), (0, 5), (0, 10), (5, 10), (10, 10), (10, 5), (10, 0), (5, 0), (0, 0)):
            anillo.AddPoint_2D(x + px + 0.125, y + py + 0.375)
        poligono = ogr.Geometry(ogr.wkbPolygon)
        poligono.AddGeometry(anillo)
        f = ogr.Feature(definicion)
        f.SetGeometry(poligono)
        f.SetField("REFCAT", "%07dVK4713S" % i)
        f.SetField("MAPA", i % 97)
        f.SetField("DELEGACIO", 28)
        f.SetField("MUNICIPIO", 79)
        f.SetField("MASA", "%05d" % (i // 100))
        f.SetField("HOJA", "VK4713S")
        f.SetField("TIPO", "U")
        f.SetField("PARCELA", "%05d" % (i % 100))
        f.SetField("COORX", x + 5)
        f.SetField("COORY", y + 5)
        f.SetField("VIA", i % 1000)
        f.SetField("NUMERO", i % 200)
        f.SetField("NUMERODUP", "ABC"[i % 3])
        f.SetField("NUMSYMBOL", i % 10)
        f.SetField("AREA", 100.0 + (i % 1000) / 8.0)
        f.SetField("FECHAALTA", 20200101 + i % 28)
        f.SetField("NINTERNO", "Ñ%d" % i)
        capa.CreateFeature(f)
    fuente.CommitTransaction()
    fuente = None
    prj = os.path.join(carpeta, nombre + ".prj")
    if os.path.exists(prj):
        os.remove(prj)


def hexa(b):
    return b.hex() if b else "-"


def vuelca(ruta):
    fuente = ogr.Open(ruta)
    capa = fuente.GetLayer(0)
    definicion = capa.GetLayerDefn()
    salida = ["N %d" % capa.GetFeatureCount()]
    for f in capa:
        g = f.GetGeometryRef()
        n = f.GetFID() + 1
        if g is None or g.IsEmpty():
            salida.append("R %d -" % n)
        else:
            partes = []
            pila = [g]
            while pila:
                h = pila.pop(0)
                if h.GetGeometryCount() > 0:
                    pila[0:0] = [h.GetGeometryRef(k) for k in range(h.GetGeometryCount())]
                else:
                    partes.append("".join(struct.pack("<dd", *h.GetPoint_2D(k)).hex() for k in range(h.GetPointCount())))
            salida.append("R %d %d %d" % (n, len(partes), sum(len(p) // 32 for p in partes)))
            salida += ["P " + p for p in sorted(partes)]
        for i in range(definicion.GetFieldCount()):
            d = definicion.GetFieldDefn(i)
            if not f.IsFieldSetAndNotNull(i):
                valor = b""
            elif d.GetType() in (ogr.OFTInteger, ogr.OFTInteger64, ogr.OFTReal):
                valor = struct.pack("<d", f.GetFieldAsDouble(i))
            elif d.GetType() == ogr.OFTDate:
                valor = f.GetFieldAsString(i).replace("/", "").encode()
            else:
                valor = f.GetFieldAsString(i).rstrip(" ").encode()
            salida.append("F %s %s" % (d.GetName().upper(), hexa(valor)))
    sys.stdout.write("\n".join(salida) + "\n")


if __name__ == "__main__":
    if sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif sys.argv[1] == "genera":
        genera(sys.argv[2], int(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "capa")
    elif sys.argv[1] == "vuelca":
        vuelca(sys.argv[2])
