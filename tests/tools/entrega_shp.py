#!/usr/bin/python3
# Shapefile deliveries of the cadastre for the parcel-map import tests: a map
# catalogue "MAPA" with its layers beside it, written with Debian's
# python3-gdal (text fields in Windows-1252, names in capitals as the cadastre
# delivers them).
#
#   /usr/bin/python3 tests/tools/entrega_shp.py fixtures tests/data/shp/entregas
#       the small deliveries kept in the repository:
#         completa/  three maps (urban 123 of 29-011, rural 7 of 03-045 typed
#                    "r", 99 withdrawn),
#                    a choice file OTRO.SHP, the street table CARVIA.DBF and
#                    the layers ELEMLIN, EJES, ELEMPUN, ALTIPUN and ELEMTEX;
#         uno/       one current map (a second one withdrawn), no layer at all;
#         ninguno/   only withdrawn maps: " 99999999" and "99999999 ";
#         malas/     one map whose line layers hold what a line reader must
#                    survive: ELEMLIN (two parts, a line, TTGGSS "abc", VIA
#                    beyond 32 bits, a good line; the tests patch the first
#                    two with a part index past the points and a NaN), a
#                    polygon layer as LIMITES and a point layer as EJES.
#   /usr/bin/python3 tests/tools/entrega_shp.py poligonos FOLDER
#       the polygon layers kept in tests/data/shp/entregas/poligonos: an
#       urban map 1 (shifted by its coefficients) and a rural map 2, with
#       PARCELA and MASA holding every case of their references, labels,
#       streets and areas, holes, parts and a ring within the tolerance;
#       CONSTRU and SUBPARCE with every case of their subparcel codes, the
#       tables RUSUBPARCELA and RUCULTIVO made by ogr2ogr from CSV (field
#       names in lower case) and, in variantes/, the unfit forms of them.
#   /usr/bin/python3 tests/tools/entrega_shp.py cierres FOLDER
#       the delivery kept in tests/data/shp/entregas/cierres: one urban map
#       (shifted by its coefficients) whose PARCELA, MASA and CONSTRU rings
#       have the point before the closing one within the cleaning's
#       tolerance of it, on its X or its Y (outer rings and a hole), and a
#       ring that cleans to three points.
#   /usr/bin/python3 tests/tools/entrega_shp.py malla FOLDER N
#       one urban map whose PARCELA holds an N x N grid of parcels (9-point
#       rings, 17 fields) and whose MASA holds N blocks (for the benchmark).
#   /usr/bin/python3 tests/tools/entrega_shp.py construccion FOLDER N
#       one urban map whose CONSTRU holds N subparcels (for the benchmark).
#   /usr/bin/python3 tests/tools/entrega_shp.py cultivos FOLDER N
#       one urban map whose SUBPARCE holds N subparcels, with N rows of
#       RUSUBPARCELA that link them and 500 rows of RUCULTIVO (benchmark).
#   /usr/bin/python3 tests/tools/entrega_shp.py larga FOLDER N
#       a delivery of one map whose ELEMLIN holds one line of N points.
#   /usr/bin/python3 tests/tools/entrega_shp.py genera FOLDER N
#       a delivery of one map whose ELEMLIN holds N two-part lines and whose
#       ELEMPUN and ELEMTEX hold N / 2 records each (for the benchmark).
import os
import shutil
import subprocess
import sys

from osgeo import gdal, ogr

gdal.UseExceptions()

CAMPOS_MAPA = [("MAPA", ogr.OFTInteger, 6), ("DELEGACIO", ogr.OFTInteger, 2), ("MUNICIPIO", ogr.OFTInteger, 3),
               ("ESTADO", ogr.OFTInteger, 2), ("PROYE", ogr.OFTInteger, 4), ("FECHAALTA", ogr.OFTString, 8),
               ("FECHABAJA", ogr.OFTString, 8), ("TIPOMALLA", ogr.OFTReal, 8), ("HAX", ogr.OFTReal, 16),
               ("HBX", ogr.OFTReal, 16), ("HCX", ogr.OFTReal, 16), ("HAY", ogr.OFTReal, 16),
               ("HBY", ogr.OFTReal, 16), ("HCY", ogr.OFTReal, 16), ("TIPO", ogr.OFTString, 1),
               ("DESCRIP", ogr.OFTString, 40)]


def capa(carpeta, nombre, tipo, campos, filas):
    """Writes NOMBRE.SHP/.SHX/.DBF; filas: (wkt or None, {field: value})."""
    ruta = os.path.join(carpeta, nombre.lower() + ".shp")
    driver = ogr.GetDriverByName("ESRI Shapefile")
    ds = driver.CreateDataSource(ruta)
    capa = ds.CreateLayer(nombre.lower(), geom_type=tipo, options=["ENCODING=CP1252"])
    for (n, t, ancho) in campos:
        d = ogr.FieldDefn(n, t)
        d.SetWidth(ancho)
        if t == ogr.OFTReal:
            d.SetPrecision(6)
        capa.CreateField(d)
    for (wkt, valores) in filas:
        f = ogr.Feature(capa.GetLayerDefn())
        for k, v in valores.items():
            f.SetField(k, v)
        if wkt:
            f.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
        capa.CreateFeature(f)
    ds = None
    for ext in ("shp", "shx", "dbf", "cpg", "prj"):
        viejo = os.path.join(carpeta, nombre.lower() + "." + ext)
        if os.path.exists(viejo):
            if ext in ("cpg", "prj"):
                os.remove(viejo)
            else:
                os.rename(viejo, os.path.join(carpeta, nombre.upper() + "." + ext.upper()))


def tabla(carpeta, nombre, campos, filas):
    """A dBase table alone (NOMBRE.DBF)."""
    capa(carpeta, nombre, ogr.wkbNone, campos, [(None, v) for v in filas])
    for ext in ("SHP", "SHX"):
        ruta = os.path.join(carpeta, nombre.upper() + "." + ext)
        if os.path.exists(ruta):
            os.remove(ruta)


def mapa(mapa, deleg, muni, tipo, descrip, baja, coef=(1, 0, 0, 0, 1, 0)):
    v = {"MAPA": mapa, "DELEGACIO": deleg, "MUNICIPIO": muni, "ESTADO": 1, "PROYE": 0, "FECHAALTA": "20000101",
         "FECHABAJA": baja, "TIPOMALLA": 1.5, "TIPO": tipo, "DESCRIP": descrip}
    for k, c in zip(("HAX", "HBX", "HCX", "HAY", "HBY", "HCY"), coef):
        v[k] = c
    return v


def cuadro(x, y, lado=100):
    return "POLYGON((%g %g,%g %g,%g %g,%g %g,%g %g))" % (x, y, x, y + lado, x + lado, y + lado, x + lado, y, x, y)


def catalogo(carpeta, mapas, ancho_baja=8):
    campos = [(n, t, ancho_baja if n == "FECHABAJA" else a) for (n, t, a) in CAMPOS_MAPA]
    capa(carpeta, "MAPA", ogr.wkbPolygon, campos,
         [(cuadro(300000 + 200 * i, 4000000), m) for i, m in enumerate(mapas)])


CAMPOS_CAPA = [("MAPA", ogr.OFTInteger, 6), ("FECHABAJA", ogr.OFTString, 8), ("TTGGSS", ogr.OFTString, 8)]


def lineas(carpeta, nombre, filas):
    capa(carpeta, nombre, ogr.wkbLineString, CAMPOS_CAPA + [("VIA", ogr.OFTString, 14)], filas)


def registro(mapa, ttggss, baja="99999999", **otros):
    v = {"MAPA": mapa, "FECHABAJA": baja, "TTGGSS": str(ttggss)}
    v.update(otros)
    return v


def completa(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [
        mapa(123, 29, 11, "U", "Centro urbano", "99999999", (1, 0, 1000, 0, 1, 2000)),
        mapa(99, 29, 11, "U", "Retirado", "20101231"),
        mapa(7, 3, 45, "r", "Rústico Norte", "99999999"),
    ])
    for ext in ("SHP", "SHX"):
        shutil.copy(os.path.join(carpeta, "MAPA." + ext), os.path.join(carpeta, "OTRO." + ext))
    tabla(carpeta, "CARVIA", [("MAPA", ogr.OFTInteger, 6), ("VIA", ogr.OFTInteger, 5),
                              ("DENOMINA", ogr.OFTString, 25)],
          [{"MAPA": 123, "VIA": 12, "DENOMINA": "CL MAYOR"}, {"MAPA": 7, "VIA": 3, "DENOMINA": "CM REAL"}])
    # Lines: map 123 (urban, shifted by its coefficients) and map 7; every
    # case of the line reader.
    lineas(carpeta, "ELEMLIN", [
        # 1: a 2D line (code 030201 in the test document) of map 123.
        ("LINESTRING(10 20,110.004 20,210 20.001)", registro(123, 30201)),
        # 2: three parts, a street axis with its linear entity.
        ("MULTILINESTRING((0 0,10 0),(0 5,10 5),(0 9,10 9))", registro(123, 30203, VIA="12")),
        # 3: another map.
        ("LINESTRING(0 0,50 50)", registro(7, 30201)),
        # 4: withdrawn by a blank.
        ("LINESTRING(0 0,50 50)", registro(123, 30201, baja="20101231")),
        # 5: a code the document lacks.
        ("LINESTRING(0 0,50 50)", registro(123, 10203)),
        # 6: a symbol code in a line layer.
        ("LINESTRING(0 0,50 50)", registro(123, 10101)),
        # 7: a part all within the tolerance (dropped silently) and a good one.
        ("MULTILINESTRING((0 0,0.01 0.01),(0 0,0 30))", registro(123, 30201)),
        # 8: a street axis without its number.
        ("LINESTRING(0 0,0 40)", registro(123, 30203, VIA="  ")),
        # 9: a 3D line that takes no linear entity, with a number.
        ("LINESTRING(0 0,0 40)", registro(123, 30204, VIA="8")),
        # 10: a 2D line with a number.
        ("LINESTRING(0 0,0 40)", registro(123, 30201, VIA="9abc")),
        # 11: a code with blanks and text after the figures.
        ("LINESTRING(5 5,6 6,7 7,9 5)", registro(123, " 30201xyz")),
    ])
    lineas(carpeta, "EJES", [
        ("LINESTRING(0 0,100 0)", registro(7, 30203, VIA="3")),
    ])
    puntos_campos = CAMPOS_CAPA + [("COTA", ogr.OFTString, 12), ("ATRIBUTO", ogr.OFTString, 20)]
    capa(carpeta, "ELEMPUN", ogr.wkbPoint, puntos_campos, [
        ("POINT(10 10)", registro(123, 10101, COTA="12.5", ATRIBUTO=" pozo ")),
        ("POINT(20 20)", registro(123, 10101, COTA="", ATRIBUTO="   ")),
        ("POINT(30 30)", registro(123, 30303, ATRIBUTO="A1")),
        ("POINT(40 40)", registro(123, 30304)),
        ("POINT(50 50)", registro(123, 30201)),
        ("POINT(60 60)", registro(7, 10101)),
    ])
    capa(carpeta, "ALTIPUN", ogr.wkbPoint, puntos_campos, [
        ("POINT(1 2)", registro(123, 30302, COTA="  101.25m", ATRIBUTO="no")),
        ("POINT(3 4)", registro(123, 30302, COTA="abc")),
        ("POINT(5 6)", registro(123, 30303)),
    ])
    capa(carpeta, "ELEMTEX", ogr.wkbLineString, CAMPOS_CAPA + [("ROTULO", ogr.OFTString, 30)], [
        ("LINESTRING(0 0,0 10)", registro(123, 30301, ROTULO=" Calle Mayor ")),
        ("LINESTRING(0 0,-10 0)", registro(123, 30301, ROTULO="Plaza")),
        ("LINESTRING(5 5,5 5)", registro(123, 30301, ROTULO="Igual")),
        ("LINESTRING(0 0,10 0)", registro(123, 30301, ROTULO="  ")),
        ("LINESTRING(0 0,10 0,20 0)", registro(123, 30301, ROTULO="Tres")),
        ("LINESTRING(0 0,10 10)", registro(123, 30303, ROTULO="")),
        ("LINESTRING(0 0,10 10)", registro(123, 30304, ROTULO="X")),
        ("LINESTRING(0 0,10 10)", registro(123, 30201, ROTULO="X")),
    ])


def fixtures(destino):
    if os.path.isdir(destino):
        shutil.rmtree(destino)
    completa(os.path.join(destino, "completa"))
    uno = os.path.join(destino, "uno")
    os.makedirs(uno)
    catalogo(uno, [mapa(5, 8, 19, "U", "Única", "99999999"), mapa(6, 8, 19, "U", "Baja", "19991231")])
    ninguno = os.path.join(destino, "ninguno")
    os.makedirs(ninguno)
    # A FECHABAJA nine characters wide: no value is exactly "99999999".
    catalogo(ninguno, [mapa(5, 8, 19, "U", "Baja", " 99999999"), mapa(6, 8, 19, "R", "Baja", "99999999 ")],
             ancho_baja=9)
    malas(os.path.join(destino, "malas"))


def malas(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Malas", "99999999")])
    lineas(carpeta, "ELEMLIN", [
        ("MULTILINESTRING((0 0,10 0),(0 5,10 5))", registro(1, 30201)),
        ("LINESTRING(0 0,10 10)", registro(1, 30201)),
        ("LINESTRING(0 0,10 10)", registro(1, "abc")),
        ("LINESTRING(0 0,10 10)", registro(1, 30203, VIA="1000000000000")),
        ("LINESTRING(0 0,0 7)", registro(1, 30201)),
    ])
    capa(carpeta, "LIMITES", ogr.wkbPolygon, CAMPOS_CAPA + [("VIA", ogr.OFTString, 14)],
         [(cuadro(0, 0, 10), registro(1, 30201))])
    capa(carpeta, "EJES", ogr.wkbPoint, CAMPOS_CAPA + [("VIA", ogr.OFTString, 14)],
         [("POINT(1 1)", registro(1, 30201))])


CAMPOS_PARCELA = [("MAPA", ogr.OFTInteger, 6), ("FECHABAJA", ogr.OFTString, 8), ("COORX", ogr.OFTString, 14),
                  ("COORY", ogr.OFTString, 14), ("REFCAT", ogr.OFTString, 14), ("TIPO", ogr.OFTString, 1),
                  ("DELEGACIO", ogr.OFTString, 2), ("MUNICIPIO", ogr.OFTString, 3), ("HOJA", ogr.OFTString, 7),
                  ("MASA", ogr.OFTString, 5), ("PARCELA", ogr.OFTString, 5), ("VIA", ogr.OFTString, 5),
                  ("NUMERO", ogr.OFTString, 6), ("NUMERODUP", ogr.OFTString, 3), ("AREA", ogr.OFTString, 12)]


def parcela(mapa, baja="99999999", **campos):
    v = {"MAPA": mapa, "FECHABAJA": baja, "COORX": "10", "COORY": "20"}
    v.update(campos)
    return v


def poligonos(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Urbano", "99999999", (1, 0, 1000, 0, 1, 2000)),
                       mapa(2, 8, 19, "R", "Rústico", "99999999")])
    urbana = dict(TIPO="U", MASA="123", PARCELA="5", HOJA="AB1234C")
    con_hueco = "POLYGON((0 0,0 100,100 100,100 0,0 0),(10 10,20 10,20 20,10 20,10 10))"
    tres = "MULTIPOLYGON(((0 0,0 1,1 1,0 0)),((5 5,5 6,6 6,5 5)),((8 8,8 9,9 9,8 8)))"
    diminuto = "MULTIPOLYGON(((0 0,0 10,10 10,0 0)),((50 50,50.01 50,50.01 50.01,50 50)))"
    # REFCAT wide enough for a text of 200 characters.
    campos = [(n, t, 200 if n == "REFCAT" else a) for (n, t, a) in CAMPOS_PARCELA]
    capa(carpeta, "PARCELA", ogr.wkbPolygon, campos, [
        # 1: urban, block 00123, parcel 50 (not 05); a hole.
        (con_hueco, parcela(1, AREA="1234.6", VIA="7", NUMERO="12", NUMERODUP=" B ", **urbana)),
        # 2: a block with a letter; three parts.
        (tres, parcela(1, TIPO="U", MASA="12A", PARCELA="5", HOJA="AB1234C", AREA="1234.5")),
        # 3: rural without sector; a house number beyond the element's.
        (cuadro(0, 0), parcela(1, TIPO="R", DELEGACIO="8", MUNICIPIO="19", HOJA="", MASA="1", PARCELA="23",
                               VIA="7", NUMERO="12000")),
        # 4: rural with a figure as sector; a house number beyond 16 bits.
        (cuadro(0, 0), parcela(1, TIPO="r", DELEGACIO="8", MUNICIPIO="19", HOJA="5", MASA="1", PARCELA="23",
                               VIA="7", NUMERO="40000", NUMERODUP="bis")),
        # 5: REFCAT differing from the derived reference.
        (cuadro(0, 0), parcela(1, REFCAT="0012350ab1234c", TIPO="U", MASA="123", PARCELA="05", HOJA="AB1234C")),
        # 6: a sheet of six characters: 13 characters, no centroid.
        (cuadro(0, 0), parcela(1, TIPO="U", MASA="123", PARCELA="5", HOJA="AB1234")),
        # 7: a REFCAT with "Ñ" and nothing to derive.
        (cuadro(0, 0), parcela(1, REFCAT="0012350AB1234Ñ", TIPO="")),
        # 8: no coordinates; a ring within the tolerance.
        (diminuto, parcela(1, COORX="", COORY="", AREA="0", **urbana)),
        # 9: a house number without a street; a negative area.
        (cuadro(0, 0), parcela(1, VIA="0", NUMERO="12", AREA="-5", **urbana)),
        # 10: another map; 11: withdrawn.
        (cuadro(0, 0), parcela(2, **urbana)),
        (cuadro(0, 0), parcela(1, baja="20101231", **urbana)),
        # 12: a REFCAT of 200 characters.
        (cuadro(0, 0), parcela(1, REFCAT="X" * 200, AREA="abc", **urbana)),
        # 13: a control character in the sheet.
        (cuadro(0, 0), parcela(1, TIPO="U", MASA="123", PARCELA="5", HOJA="AB\x01234C")),
        # 14: the "D" form.
        (cuadro(0, 0), parcela(1, TIPO="D", MASA="12", PARCELA="7", HOJA="CD5678E")),
        # 15: urban of map 2 (rural).
        (cuadro(0, 0), parcela(2, COORX="1.5", COORY="2.5", **urbana)),
    ])
    campos_masa = [c for c in CAMPOS_PARCELA if c[0] in
                   ("MAPA", "FECHABAJA", "COORX", "COORY", "TIPO", "DELEGACIO", "MUNICIPIO", "HOJA", "MASA", "AREA")]
    subparcelas(carpeta)
    capa(carpeta, "MASA", ogr.wkbPolygon, campos_masa, [
        # 1: a sheet of four characters: replaced, kind 8.
        (cuadro(0, 0), parcela(1, TIPO="U", MASA="123", HOJA="AB12")),
        # 2: urban block.
        (con_hueco, parcela(1, TIPO="U", MASA="123", HOJA="AB1234C", AREA="99.5")),
        # 3: rural polygon.
        (cuadro(0, 0), parcela(1, TIPO="R", DELEGACIO="8", MUNICIPIO="19", HOJA="", MASA="12")),
        # 4: a block that is no reference.
        (cuadro(0, 0), parcela(1, TIPO="U", MASA="1-2", HOJA="AB1234C")),
        # 5: urban block of the rural map.
        (cuadro(0, 0), parcela(2, TIPO="U", MASA="123", HOJA="AB1234C")),
    ])


def tabla_csv(carpeta, nombre, cabecera, filas):
    """A dBase table alone, made by ogr2ogr from a CSV text (every field text,
    names as the header writes them)."""
    csv = os.path.join(carpeta, nombre + ".csv")
    with open(csv, "w", encoding="cp1252") as f:
        f.write(",".join(cabecera) + "\n")
        for fila in filas:
            f.write(",".join('"%s"' % v for v in fila) + "\n")
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", "-lco", "ENCODING=CP1252", "-oo", "AUTODETECT_TYPE=NO",
                    os.path.join(carpeta, nombre + ".dbf"), csv], check=True)
    os.remove(csv)
    for ext in ("cpg", "prj"):
        viejo = os.path.join(carpeta, nombre + "." + ext)
        if os.path.exists(viejo):
            os.remove(viejo)
    os.rename(os.path.join(carpeta, nombre + ".dbf"), os.path.join(carpeta, nombre.upper() + ".DBF"))


CABECERA_SUBPARCELAS = ["delegacio", "municipio", "refcat", "subparcela", "cc", "ip", "tiposubp"]
CABECERA_CULTIVOS = ["delegacio", "cc", "denomina", "vue_pies", "regadio"]


def subparcelas(carpeta):
    urbana = dict(TIPO="U", MASA="123", PARCELA="5", HOJA="AB1234C", DELEGACIO="29", MUNICIPIO="11")
    campos = [c for c in CAMPOS_PARCELA if c[0] not in ("VIA", "NUMERO", "NUMERODUP")]
    capa(carpeta, "CONSTRU", ogr.wkbPolygon, campos + [("CONSTRU", ogr.OFTString, 200)], [
        (cuadro(0, 0), parcela(1, CONSTRU="  ", AREA="10", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="000", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="ab", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="AB", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU=".5", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="_x", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="+-", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="II", AREA="1234.5", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="-I+III", **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="V" * 200, **urbana)),
        (cuadro(0, 0), parcela(1, CONSTRU="II", TIPO="R", DELEGACIO="8", MUNICIPIO="19", MASA="1", PARCELA="23")),
        (cuadro(0, 0), parcela(1, CONSTRU="II", TIPO="U", MASA="123", PARCELA="5", HOJA="AB12")),
        (cuadro(0, 0), parcela(2, CONSTRU="II", **urbana)),
        (cuadro(0, 0), parcela(1, baja="20101231", CONSTRU="II", **urbana)),
    ])
    capa(carpeta, "SUBPARCE", ogr.wkbPolygon, campos + [("SUBPARCE", ogr.OFTString, 20)], [
        (cuadro(0, 0), parcela(1, SUBPARCE=" a ", AREA="120", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="0000", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="AB", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="abcd", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="o", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="b", AREA="7.4", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="c", REFCAT="0012350AB1234Ñ", TIPO="", DELEGACIO="29", MUNICIPIO="11")),
        (cuadro(0, 0), parcela(1, SUBPARCE="a\x01", **urbana)),
        (cuadro(0, 0), parcela(1, SUBPARCE="a", DELEGACIO="30", MUNICIPIO="11", TIPO="U", MASA="123",
                               PARCELA="5", HOJA="AB1234C")),
        (cuadro(0, 0), parcela(2, SUBPARCE="a", **urbana)),
    ])
    filas_sub = [["29", "11", "0012350ab1234c", "a", "C1", "3", "A"],
                 ["29", "11", "0012350AB1234C", "0", "ZZ", "1", "B"],
                 ["29", "11", "0012350AB1234C", "b", "C2", "4", "C"],
                 ["29", "11", "0012350AB1234C", "b", "C1", "5", "D"],
                 ["29", "11", "00000000000000", "c", "C1", "6", "E"]]
    filas_cul = [["29", "C1", "Labor secano", "s", "S"],
                 ["29", "C2", "Olivar", "N", "N"],
                 ["30", "ZZ", "Otro", "S", "S"],
                 ["29", "C1", "Repetido", "N", "N"]]
    tabla_csv(carpeta, "RUSUBPARCELA", CABECERA_SUBPARCELAS, filas_sub)
    tabla_csv(carpeta, "RUCULTIVO", CABECERA_CULTIVOS, filas_cul)
    variantes = os.path.join(carpeta, "variantes")
    os.makedirs(variantes, exist_ok=True)
    # Four of the five names, and five fields all the same.
    tabla_csv(variantes, "sin_subparcela", [c if c != "subparcela" else "subparc" for c in CABECERA_SUBPARCELAS],
              filas_sub)
    tabla_csv(variantes, "cuatro_campos", CABECERA_SUBPARCELAS[:4], [f[:4] for f in filas_sub])
    tabla_csv(variantes, "vacia", CABECERA_SUBPARCELAS, [])
    tabla_csv(variantes, "cultivos_sin_denomina", ["delegacio", "cc", "nombre"], [f[:3] for f in filas_cul])


def cierres(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Cierres", "99999999", (1, 0, 1000, 0, 1, 2000))])
    x, y = 300000, 4000000

    def anillo(puntos):
        return "(" + ",".join("%.2f %.2f" % (x + a, y + b) for (a, b) in puntos) + ")"

    # Outer rings clockwise and holes counter-clockwise, as the shapefile
    # keeps them, so that the writer leaves their order alone.
    misma_y = anillo([(10, 10), (10, 60), (60, 60), (60, 5), (10.01, 10), (10, 10)])
    misma_x = anillo([(100, 30), (100, 60), (150, 60), (150, 10), (101, 10), (100, 29.99), (100, 30)])
    exterior = anillo([(200, 10), (200, 60), (250, 60), (250, 10), (200, 10)])
    hueco = anillo([(210, 20), (240, 20), (240, 50), (215, 50), (210, 20.01), (210, 20)])
    cuadro_ = anillo([(300, 10), (300, 60), (350, 60), (350, 10), (300, 10)])
    tres = anillo([(400, 10), (400, 60), (400.01, 10.01), (400, 10)])
    urbana = dict(TIPO="U", MASA="123", PARCELA="5", HOJA="AB1234C", DELEGACIO="29", MUNICIPIO="11")
    filas = [("POLYGON(%s)" % misma_y, parcela(1, **urbana)),
             ("POLYGON(%s)" % misma_x, parcela(1, **urbana)),
             ("POLYGON(%s,%s)" % (exterior, hueco), parcela(1, **urbana)),
             ("MULTIPOLYGON((%s),(%s))" % (cuadro_, tres), parcela(1, **urbana))]
    capa(carpeta, "PARCELA", ogr.wkbPolygon, CAMPOS_PARCELA, filas)
    campos_masa = [c for c in CAMPOS_PARCELA if c[0] in
                   ("MAPA", "FECHABAJA", "COORX", "COORY", "TIPO", "DELEGACIO", "MUNICIPIO", "HOJA", "MASA", "AREA")]
    capa(carpeta, "MASA", ogr.wkbPolygon, campos_masa,
         [(w, {k: v for k, v in f.items() if k in [c[0] for c in campos_masa]}) for (w, f) in filas])
    campos = [c for c in CAMPOS_PARCELA if c[0] not in ("VIA", "NUMERO", "NUMERODUP")]
    capa(carpeta, "CONSTRU", ogr.wkbPolygon, campos + [("CONSTRU", ogr.OFTString, 20)],
         [(w, dict(f, CONSTRU="II")) for (w, f) in filas])


def malla(carpeta, n):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Malla", "99999999")])
    campos = CAMPOS_PARCELA + [("CODIGO", ogr.OFTString, 10), ("NOTAS", ogr.OFTString, 20)]
    filas = []
    for i in range(n):
        for j in range(n):
            x, y = 10 * i, 10 * j
            anillo = "%g %g,%g %g,%g %g,%g %g,%g %g,%g %g,%g %g,%g %g,%g %g" % (
                x, y, x, y + 5, x, y + 10, x + 5, y + 10, x + 10, y + 10, x + 10, y + 5, x + 10, y, x + 5, y, x, y)
            filas.append(("POLYGON((%s))" % anillo,
                          parcela(1, COORX=str(x + 5), COORY=str(y + 5), TIPO="U", MASA=str(i + 1),
                                  PARCELA=str(j % 100), HOJA="AB1234C", VIA="3", NUMERO=str(j + 1), NUMERODUP="",
                                  AREA="100", CODIGO="C", NOTAS="")))
    capa(carpeta, "PARCELA", ogr.wkbPolygon, campos, filas)
    campos_masa = [c for c in CAMPOS_PARCELA if c[0] in
                   ("MAPA", "FECHABAJA", "COORX", "COORY", "TIPO", "DELEGACIO", "MUNICIPIO", "HOJA", "MASA", "AREA")]
    capa(carpeta, "MASA", ogr.wkbPolygon, campos_masa,
         [(cuadro(10 * i, 0, 10 * n) if False else "POLYGON((%g 0,%g %g,%g %g,%g 0,%g 0))" % (
             10 * i, 10 * i, 10 * n, 10 * i + 10, 10 * n, 10 * i + 10, 10 * i),
           parcela(1, TIPO="U", MASA=str(i + 1), HOJA="AB1234C", AREA="1000")) for i in range(n)])


def subparcelas_banco(carpeta, nombre, campo, n):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Banco", "99999999")])
    campos = [c for c in CAMPOS_PARCELA if c[0] not in ("VIA", "NUMERO", "NUMERODUP")] + [(campo, ogr.OFTString, 8)]
    filas = []
    for k in range(n):
        x, y = 10 * (k % 1000), 10 * (k // 1000)
        filas.append((cuadro(x, y, 10), parcela(1, COORX=str(x + 5), COORY=str(y + 5), TIPO="U", MASA=str(k // 100),
                                                 PARCELA="%02d" % (k % 100), HOJA="AB1234C", DELEGACIO="29",
                                                 MUNICIPIO="11", AREA="100", **{campo: "II" if campo == "CONSTRU"
                                                                                else "a"})))
    capa(carpeta, nombre, ogr.wkbPolygon, campos, filas)
    return filas


def construccion(carpeta, n):
    subparcelas_banco(carpeta, "CONSTRU", "CONSTRU", n)


def cultivos(carpeta, n):
    subparcelas_banco(carpeta, "SUBPARCE", "SUBPARCE", n)
    # Each subparcel's row, last first so that a walk from the first row
    # would go far for most of them.
    filas = [{"DELEGACIO": "29", "MUNICIPIO": "11", "REFCAT": "%05d%02dAB1234C" % (k // 100, k % 100),
              "SUBPARCELA": "a", "CC": "C%d" % (k % 500), "IP": "1", "TIPOSUBP": "A"} for k in reversed(range(n))]
    tabla(carpeta, "RUSUBPARCELA", [(c, ogr.OFTString, 14) for c in CABECERA_SUBPARCELAS_BANCO], filas)
    tabla(carpeta, "RUCULTIVO", [(c, ogr.OFTString, 20) for c in ("DELEGACIO", "CC", "DENOMINA", "VUE_PIES", "REGADIO")],
          [{"DELEGACIO": "29", "CC": "C%d" % k, "DENOMINA": "Cultivo %d" % k, "VUE_PIES": "N", "REGADIO": "S"}
           for k in reversed(range(500))])


CABECERA_SUBPARCELAS_BANCO = ["DELEGACIO", "MUNICIPIO", "REFCAT", "SUBPARCELA", "CC", "IP", "TIPOSUBP"]


def larga(carpeta, n):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Larga", "99999999")])
    puntos = ",".join("%d %d" % (i, i % 2) for i in range(n))
    lineas(carpeta, "ELEMLIN", [("LINESTRING(%s)" % puntos, registro(1, 30201))])


def genera(carpeta, n):
    os.makedirs(carpeta, exist_ok=True)
    catalogo(carpeta, [mapa(1, 29, 11, "U", "Banco", "99999999")])
    lineas(carpeta, "ELEMLIN", [
        ("MULTILINESTRING((%d 0,%d 10,%d 20),(%d 30,%d 40))" % (i, i + 1, i, i, i + 2), registro(1, 30201))
        for i in range(n)])
    puntos_campos = CAMPOS_CAPA + [("COTA", ogr.OFTString, 12), ("ATRIBUTO", ogr.OFTString, 20)]
    capa(carpeta, "ELEMPUN", ogr.wkbPoint, puntos_campos,
         [("POINT(%d %d)" % (i, i), registro(1, 10101, COTA="1.5", ATRIBUTO="a")) for i in range(n // 2)])
    capa(carpeta, "ELEMTEX", ogr.wkbLineString, CAMPOS_CAPA + [("ROTULO", ogr.OFTString, 30)],
         [("LINESTRING(%d 0,%d 10)" % (i, i + 3), registro(1, 30301, ROTULO="T%d" % i)) for i in range(n // 2)])


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "poligonos":
        poligonos(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "cierres":
        cierres(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "malla":
        malla(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 4 and sys.argv[1] == "construccion":
        construccion(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 4 and sys.argv[1] == "cultivos":
        cultivos(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 4 and sys.argv[1] == "larga":
        larga(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 4 and sys.argv[1] == "genera":
        genera(sys.argv[2], int(sys.argv[3]))
    else:
        print(__doc__ if __doc__ else "uso: entrega_shp.py fixtures CARPETA | genera CARPETA N")
        sys.exit(2)
