#!/usr/bin/python3
"""Cadastral GML files for the tests, and what an XML parser reads in them.

Usage:
  gml.py fixtures CARPETA       writes cp40.gml, cp30.gml and edificios.gml
  gml.py genera RUTA N          a CP 4.0 file of N parcels laid out as the
                                cadastre writes them (about 2 300 bytes and
                                21 points per parcel)
  gml.py anillos RUTA           what xml.etree reads: "REF <reference>" per
                                cadastral parcel, then "ANILLO <E|I> <n>" and
                                its coordinates for every ring of the parcels
                                and buildings, in file order
  gml.py ogr RUTA               what GDAL reads: "N <features>" and
                                "ANILLO <n>" for every ring of every
                                feature's geometry (python3-gdal), for
                                the parcels and buildings

The files follow the cadastre's layout: one element per line, the start and
end tag of a simple element on one line, a ring's coordinates on the line of
its posList.
"""
import sys
import xml.etree.ElementTree as ET

GML = "http://www.opengis.net/gml/3.2"
CABECERA_CP4 = (
    '<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" '
    'xmlns:gmd="http://www.isotc211.org/2005/gmd" xmlns:ogc="http://www.opengis.net/ogc" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" '
    'xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
    'xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 '
    'http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd" gml:id="ES.SDGC.CP">')
CABECERA_CP3 = (
    '<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" '
    'xmlns:gmd="http://www.isotc211.org/2005/gmd" xmlns:xlink="http://www.w3.org/1999/xlink" '
    'xmlns:cp="http://inspire.jrc.ec.europa.eu/schemas/cp/3.0" '
    'xmlns:base="http://inspire.jrc.ec.europa.eu/schemas/base/3.2" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
    'xsi:schemaLocation="http://inspire.jrc.ec.europa.eu/schemas/cp/3.0 '
    'http://inspire.jrc.ec.europa.eu/schemas/cp/3.0/CadastralParcels.xsd" gml:id="ES.SDGC.CP">')
CABECERA_BU = (
    '<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" '
    'xmlns:bu-core2d="http://inspire.jrc.ec.europa.eu/schemas/bu-core2d/2.0" '
    'xmlns:bu-ext2d="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0" '
    'xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
    'xsi:schemaLocation="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0 '
    'http://inspire.jrc.ec.europa.eu/draft-schemas/bu-ext2d/2.0/BuildingExtended2D.xsd" gml:id="ES.SDGC.BU">')
SRS = "http://www.opengis.net/def/crs/EPSG/0/25830"


def texto_anillo(puntos):
    return " ".join("%.2f %.2f" % p for p in puntos)


def anillo(puntos, interior=False, cuenta=True):
    tipo = "interior" if interior else "exterior"
    atributos = ' srsDimension="2"' + (' count="%d"' % len(puntos) if cuenta else "")
    return ["<gml:%s>" % tipo, "<gml:LinearRing>",
            "<gml:posList%s>%s</gml:posList>" % (atributos, texto_anillo(puntos)),
            "</gml:LinearRing>", "</gml:%s>" % tipo]


def parcela(ref, area, superficies, etiqueta="", zona="", prefijo="ES.SDGC.CP.",
            localid=True, nacional=True, fecha="2012-01-01T00:00:00", punto=(0, 0)):
    """Lines of one CadastralParcel member; superficies: per surface a list of
    rings (the first exterior, the others interior)."""
    gid = prefijo + ref
    miembro = "gml:featureMember"
    l = ["<%s>" % miembro, '<cp:CadastralParcel gml:id="%s">' % gid]
    todos = [p for s in superficies for a in s for p in a]
    xs, ys = [p[0] for p in todos], [p[1] for p in todos]
    l += ["<gml:boundedBy>", '<gml:Envelope srsName="%s">' % SRS,
          "<gml:lowerCorner>%.2f %.2f</gml:lowerCorner>" % (min(xs), min(ys)),
          "<gml:upperCorner>%.2f %.2f</gml:upperCorner>" % (max(xs), max(ys)),
          "</gml:Envelope>", "</gml:boundedBy>"]
    l.append('<cp:areaValue uom="m2">%s</cp:areaValue>' % area)
    l.append("<cp:beginLifespanVersion>%s</cp:beginLifespanVersion>" % fecha)
    l.append('<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>')
    l += ["<cp:geometry>",
          '<gml:MultiSurface gml:id="MultiSurface_%s" srsName="%s">' % (gid, SRS)]
    for n, s in enumerate(superficies, 1):
        l += ["<gml:surfaceMember>", '<gml:Surface gml:id="Surface_%s.%d" srsName="%s">' % (gid, n, SRS),
              "<gml:patches>", "<gml:PolygonPatch>"]
        for k, a in enumerate(s):
            l += anillo(a, interior=k > 0)
        l += ["</gml:PolygonPatch>", "</gml:patches>", "</gml:Surface>", "</gml:surfaceMember>"]
    l += ["</gml:MultiSurface>", "</cp:geometry>"]
    if localid:
        l += ["<cp:inspireId>", "<base:Identifier>", "<base:localId>%s</base:localId>" % ref,
              "<base:namespace>%s</base:namespace>" % prefijo.rstrip("."), "</base:Identifier>",
              "</cp:inspireId>"]
    l.append("<cp:label>%s</cp:label>" % etiqueta)
    if nacional:
        l.append("<cp:nationalCadastralReference>%s</cp:nationalCadastralReference>" % ref)
    l += ["<cp:referencePoint>", '<gml:Point gml:id="ReferencePoint_%s" srsName="%s">' % (gid, SRS),
          "<gml:pos>%.2f %.2f</gml:pos>" % punto, "</gml:Point>", "</cp:referencePoint>"]
    if zona:
        l.append('<cp:zoning xlink:href="#%s"></cp:zoning>' % zona)
    l += ["</cp:CadastralParcel>", "</%s>" % miembro]
    return l


def zona(gid, codigo, escala, anillo_zona):
    l = ["<gml:featureMember>", '<cp:CadastralZoning gml:id="%s">' % gid,
         "<cp:beginLifespanVersion>2013-05-06T00:00:00</cp:beginLifespanVersion>",
         '<cp:estimatedAccuracy uom="m">0.50</cp:estimatedAccuracy>',
         "<cp:geometry>", '<gml:MultiSurface gml:id="MultiSurface_%s" srsName="%s">' % (gid, SRS),
         "<gml:surfaceMember>", '<gml:Surface gml:id="Surface_%s.1" srsName="%s">' % (gid, SRS),
         "<gml:patches>", "<gml:PolygonPatch>"]
    l += anillo(anillo_zona)
    l += ["</gml:PolygonPatch>", "</gml:patches>", "</gml:Surface>", "</gml:surfaceMember>",
          "</gml:MultiSurface>", "</cp:geometry>",
          "<cp:inspireId>", "<base:Identifier>", "<base:localId>%s</base:localId>" % codigo,
          "<base:namespace>ES.SDGC.CP.Z</base:namespace>", "</base:Identifier>", "</cp:inspireId>",
          "<cp:label>%s</cp:label>" % codigo[6:],
          "<cp:levelName>",
          '<gmd:LocalisedCharacterString locale="esp">Polígono</gmd:LocalisedCharacterString>',
          "</cp:levelName>",
          "<cp:originalMapScaleDenominator>%d</cp:originalMapScaleDenominator>" % escala,
          "</cp:CadastralZoning>", "</gml:featureMember>"]
    return l


def cuadrado(x, y, lado):
    p = [(x, y), (x + lado, y), (x + lado, y + lado), (x, y + lado)]
    return p + [p[0]]


def escribe(ruta, lineas, fin="\n"):
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        f.write(fin.join(lineas) + fin)


def fixtures(carpeta):
    decl = '<?xml version="1.0" encoding="UTF-8"?>'
    # CP 4.0: three parcels (one with a hole, one of two surfaces, one with a
    # label written in UTF-8), a comment line and the zoning they link to.
    l = [decl, "<!--Parcelas catastrales de la Dirección General del Catastro-->", CABECERA_CP4]
    l += parcela("9872023VH5797S", "2371", [[cuadrado(440000, 4470000, 40), cuadrado(440010, 4470010, 10)]],
                 etiqueta="23", zona="ES.SDGC.CP.Z.43900A", punto=(440020, 4470020))
    l += parcela("9872024VH5797S", "1250.5",
                 [[cuadrado(440100, 4470000, 30)], [cuadrado(440150, 4470000, 20)]], etiqueta="24",
                 zona="ES.SDGC.CP.Z.43900A")
    l += parcela("9872025VH5797S", "98", [[cuadrado(440200, 4470000, 12)]], etiqueta="Ñandú 25",
                 fecha="2015-07-21T00:00:00")
    l += zona("ES.SDGC.CP.Z.43900A", "43900A00100", 1000, cuadrado(439900, 4469900, 500))
    l.append("</gml:FeatureCollection>")
    escribe(carpeta + "/cp40.gml", l)

    # CP 3.0 with CR LF: a local parcel and one known only by its gml:id.
    l = [decl, CABECERA_CP3]
    l += parcela("000100200VK47E", "512", [[cuadrado(500000, 4600000, 20)]], etiqueta="2",
                 prefijo="ES.LOCAL.CP.")
    l += parcela("28079A01900034", "77.25", [[cuadrado(500100, 4600000, 8)]], etiqueta="34",
                 localid=False, nacional=False)
    l.append("</gml:FeatureCollection>")
    escribe(carpeta + "/cp30.gml", l, "\r\n")

    # Buildings: two buildings of one ring each in its own PolygonPatch, the
    # second ring's coordinates spread over three lines, and a building part.
    l = [decl, CABECERA_BU]
    for n, (x, partido) in enumerate([(441000, False), (441100, True)], 1):
        gid = "ES.SDGC.BU.98720%02d" % n
        l += ["<gml:featureMember>", '<bu-ext2d:Building gml:id="%s">' % gid,
              "<bu-core2d:conditionOfConstruction>functional</bu-core2d:conditionOfConstruction>",
              "<bu-ext2d:geometry>", "<bu-core2d:BuildingGeometry>", "<bu-core2d:geometry>",
              '<gml:Surface gml:id="Surface_%s" srsName="%s">' % (gid, SRS), "<gml:patches>",
              "<gml:PolygonPatch>", "<gml:exterior>", "<gml:LinearRing>"]
        puntos = texto_anillo(cuadrado(x, 4471000, 15))
        if partido:
            l += ['<gml:posList srsDimension="2">', puntos, "</gml:posList>"]
        else:
            l.append('<gml:posList srsDimension="2" count="5">%s</gml:posList>' % puntos)
        l += ["</gml:LinearRing>", "</gml:exterior>", "</gml:PolygonPatch>", "</gml:patches>",
              "</gml:Surface>", "</bu-core2d:geometry>", "</bu-core2d:BuildingGeometry>",
              "</bu-ext2d:geometry>", "</bu-ext2d:Building>", "</gml:featureMember>"]
    gid = "ES.SDGC.BU.9872002_part1"
    l += ["<gml:featureMember>", '<bu-ext2d:BuildingPart gml:id="%s">' % gid, "<bu-ext2d:geometry>",
          "<bu-core2d:BuildingGeometry>", "<bu-core2d:geometry>",
          '<gml:Surface gml:id="Surface_%s" srsName="%s">' % (gid, SRS), "<gml:patches>",
          "<gml:PolygonPatch>"]
    l += anillo(cuadrado(441100, 4471000, 6))
    l += anillo(cuadrado(441102, 4471002, 2), interior=True)
    l += ["</gml:PolygonPatch>", "</gml:patches>", "</gml:Surface>", "</bu-core2d:geometry>",
          "</bu-core2d:BuildingGeometry>", "</bu-ext2d:geometry>", "</bu-ext2d:BuildingPart>",
          "</gml:featureMember>", "</gml:FeatureCollection>"]
    escribe(carpeta + "/edificios.gml", l)


def genera(ruta, n):
    """N parcels of 21 points (an exterior of 13, an interior of 8) on a grid."""
    import math
    with open(ruta, "w", encoding="utf-8", newline="") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + CABECERA_CP4 + "\n")
        for k in range(n):
            x0, y0 = 400000 + (k % 300) * 120.0, 4400000 + (k // 300) * 120.0
            ext = [(x0 + 50 + 45 * math.cos(a * math.pi / 6), y0 + 50 + 45 * math.sin(a * math.pi / 6))
                   for a in range(12)]
            ext.append(ext[0])
            inte = [(x0 + 50 + 10 * math.cos(-a * math.pi / 3.5), y0 + 50 + 10 * math.sin(-a * math.pi / 3.5))
                    for a in range(7)]
            inte.append(inte[0])
            ref = "%07dVK%04dN" % (k, k % 10000)
            f.write("\n".join(parcela(ref, str(6000 + k % 100), [[ext, inte]], etiqueta=str(k % 100))) + "\n")
        f.write("</gml:FeatureCollection>\n")


def nombre(e):
    return e.tag.rsplit("}", 1)[-1]


def anillos(ruta):
    raiz = ET.parse(ruta).getroot()
    salida = []
    for e in raiz.iter():
        if nombre(e) != "CadastralParcel":
            continue
        ref = e.get("{%s}id" % GML)
        for prefijo in ("ES.SDGC.CP.", "ES.LOCAL.CP.", "ES.LOCAL."):
            if prefijo in ref:
                ref = ref.replace(prefijo, "")
                break
        for h in e.iter():
            if nombre(h) in ("localId", "nationalCadastralReference") and (h.text or "").strip():
                ref = h.text
        salida.append("REF " + ref[:14])
    for e in raiz.iter():
        if nombre(e) not in ("CadastralParcel", "Building", "BuildingPart", "OtherConstruction"):
            continue
        for h in e.iter():
            if nombre(h) in ("exterior", "interior"):
                for p in h.iter("{%s}posList" % GML):
                    numeros = p.text.split()
                    salida.append("ANILLO %s %d" % ("E" if nombre(h) == "exterior" else "I", len(numeros) // 2))
                    salida.append(" ".join(numeros))
    print("\n".join(salida))


def ogr(ruta):
    from osgeo import gdal, ogr as o
    gdal.UseExceptions()
    fuente = gdal.OpenEx(ruta, gdal.OF_VECTOR, open_options=["WRITE_GFS=NO"])
    salida = []
    total = 0
    for i in range(fuente.GetLayerCount()):
        capa = fuente.GetLayer(i)
        if capa.GetName() not in ("CadastralParcel", "Building", "BuildingPart", "OtherConstruction"):
            continue
        for f in capa:
            total += 1
            g = f.GetGeometryRef()
            if g is None:
                continue
            pendientes = [g]
            while pendientes:
                x = pendientes.pop(0)
                if x.GetGeometryType() in (o.wkbLineString, o.wkbLinearRing) or x.GetGeometryName() == "LINEARRING":
                    salida.append("ANILLO %d" % x.GetPointCount())
                else:
                    pendientes[0:0] = [x.GetGeometryRef(k) for k in range(x.GetGeometryCount())]
    print("N %d" % total)
    print("\n".join(salida))


if __name__ == "__main__":
    orden = sys.argv[1] if len(sys.argv) > 1 else ""
    if orden == "fixtures":
        fixtures(sys.argv[2])
    elif orden == "genera":
        genera(sys.argv[2], int(sys.argv[3]))
    elif orden == "anillos":
        anillos(sys.argv[2])
    elif orden == "ogr":
        ogr(sys.argv[2])
    else:
        print(__doc__.strip())
        sys.exit(2)
