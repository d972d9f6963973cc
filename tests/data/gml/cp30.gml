<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:gmd="http://www.isotc211.org/2005/gmd" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.jrc.ec.europa.eu/schemas/cp/3.0" xmlns:base="http://inspire.jrc.ec.europa.eu/schemas/base/3.2" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.jrc.ec.europa.eu/schemas/cp/3.0 http://inspire.jrc.ec.europa.eu/schemas/cp/3.0/CadastralParcels.xsd" gml:id="ES.SDGC.CP">
<gml:featureMember>
<cp:CadastralParcel gml:id="ES.LOCAL.CP.000100200VK47E">
<gml:boundedBy>
<gml:Envelope srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:lowerCorner>500000.00 4600000.00</gml:lowerCorner>
<gml:upperCorner>500020.00 4600020.00</gml:upperCorner>
</gml:Envelope>
</gml:boundedBy>
<cp:areaValue uom="m2">512</cp:areaValue>
<cp:beginLifespanVersion>2012-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.LOCAL.CP.000100200VK47E" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.LOCAL.CP.000100200VK47E.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500000.00 4600000.00 500020.00 4600000.00 500020.00 4600020.00 500000.00 4600020.00 500000.00 4600000.00</gml:posList>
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
<base:localId>000100200VK47E</base:localId>
<base:namespace>ES.LOCAL.CP</base:namespace>
</base:Identifier>
</cp:inspireId>
<cp:label>2</cp:label>
<cp:nationalCadastralReference>000100200VK47E</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.000100200VK47E" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>0.00 0.00</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</gml:featureMember>
<gml:featureMember>
<cp:CadastralParcel gml:id="ES.SDGC.CP.28079A01900034">
<gml:boundedBy>
<gml:Envelope srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:lowerCorner>500100.00 4600000.00</gml:lowerCorner>
<gml:upperCorner>500108.00 4600008.00</gml:upperCorner>
</gml:Envelope>
</gml:boundedBy>
<cp:areaValue uom="m2">77.25</cp:areaValue>
<cp:beginLifespanVersion>2012-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="other:unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.28079A01900034" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.28079A01900034.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500100.00 4600000.00 500108.00 4600000.00 500108.00 4600008.00 500100.00 4600008.00 500100.00 4600000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:label>34</cp:label>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.28079A01900034" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>0.00 0.00</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</gml:featureMember>
</gml:FeatureCollection>
