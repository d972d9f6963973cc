<?xml version="1.0" encoding="UTF-8"?>
<!--Parcelas catastrales de la Dirección General del Catastro-->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:gmd="http://www.isotc211.org/2005/gmd" xmlns:ogc="http://www.opengis.net/ogc" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd" gml:id="ES.SDGC.CP">
<gml:featureMember>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872023VH5797S">
<gml:boundedBy>
<gml:Envelope srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:lowerCorner>440000.00 4470000.00</gml:lowerCorner>
<gml:upperCorner>440040.00 4470040.00</gml:upperCorner>
</gml:Envelope>
</gml:boundedBy>
<cp:areaValue uom="m2">2371</cp:areaValue>
<cp:beginLifespanVersion>2012-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.9872023VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">440000.00 4470000.00 440040.00 4470000.00 440040.00 4470040.00 440000.00 4470040.00 440000.00 4470000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
<gml:interior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">440010.00 4470010.00 440020.00 4470010.00 440020.00 4470020.00 440010.00 4470020.00 440010.00 4470010.00</gml:posList>
</gml:LinearRing>
</gml:interior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<base:Identifier>
<base:localId>9872023VH5797S</base:localId>
<base:namespace>ES.SDGC.CP</base:namespace>
</base:Identifier>
</cp:inspireId>
<cp:label>23</cp:label>
<cp:nationalCadastralReference>9872023VH5797S</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>440020.00 4470020.00</gml:pos>
</gml:Point>
</cp:referencePoint>
<cp:zoning xlink:href="#ES.SDGC.CP.Z.43900A"></cp:zoning>
</cp:CadastralParcel>
</gml:featureMember>
<gml:featureMember>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872024VH5797S">
<gml:boundedBy>
<gml:Envelope srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:lowerCorner>440100.00 4470000.00</gml:lowerCorner>
<gml:upperCorner>440170.00 4470030.00</gml:upperCorner>
</gml:Envelope>
</gml:boundedBy>
<cp:areaValue uom="m2">1250.5</cp:areaValue>
<cp:beginLifespanVersion>2012-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872024VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.9872024VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">440100.00 4470000.00 440130.00 4470000.00 440130.00 4470030.00 440100.00 4470030.00 440100.00 4470000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.9872024VH5797S.2" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">440150.00 4470000.00 440170.00 4470000.00 440170.00 4470020.00 440150.00 4470020.00 440150.00 4470000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<base:Identifier>
<base:localId>9872024VH5797S</base:localId>
<base:namespace>ES.SDGC.CP</base:namespace>
</base:Identifier>
</cp:inspireId>
<cp:label>24</cp:label>
<cp:nationalCadastralReference>9872024VH5797S</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872024VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>0.00 0.00</gml:pos>
</gml:Point>
</cp:referencePoint>
<cp:zoning xlink:href="#ES.SDGC.CP.Z.43900A"></cp:zoning>
</cp:CadastralParcel>
</gml:featureMember>
<gml:featureMember>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872025VH5797S">
<gml:boundedBy>
<gml:Envelope srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:lowerCorner>440200.00 4470000.00</gml:lowerCorner>
<gml:upperCorner>440212.00 4470012.00</gml:upperCorner>
</gml:Envelope>
</gml:boundedBy>
<cp:areaValue uom="m2">98</cp:areaValue>
<cp:beginLifespanVersion>2015-07-21T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872025VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.9872025VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">440200.00 4470000.00 440212.00 4470000.00 440212.00 4470012.00 440200.00 4470012.00 440200.00 4470000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<base:Identifier>
<base:localId>9872025VH5797S</base:localId>
<base:namespace>ES.SDGC.CP</base:namespace>
</base:Identifier>
</cp:inspireId>
<cp:label>Ñandú 25</cp:label>
<cp:nationalCadastralReference>9872025VH5797S</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872025VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>0.00 0.00</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</gml:featureMember>
<gml:featureMember>
<cp:CadastralZoning gml:id="ES.SDGC.CP.Z.43900A">
<cp:beginLifespanVersion>2013-05-06T00:00:00</cp:beginLifespanVersion>
<cp:estimatedAccuracy uom="m">0.50</cp:estimatedAccuracy>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.Z.43900A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.Z.43900A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">439900.00 4469900.00 440400.00 4469900.00 440400.00 4470400.00 439900.00 4470400.00 439900.00 4469900.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<base:Identifier>
<base:localId>43900A00100</base:localId>
<base:namespace>ES.SDGC.CP.Z</base:namespace>
</base:Identifier>
</cp:inspireId>
<cp:label>00100</cp:label>
<cp:levelName>
<gmd:LocalisedCharacterString locale="esp">Polígono</gmd:LocalisedCharacterString>
</cp:levelName>
<cp:originalMapScaleDenominator>1000</cp:originalMapScaleDenominator>
</cp:CadastralZoning>
</gml:featureMember>
</gml:FeatureCollection>
