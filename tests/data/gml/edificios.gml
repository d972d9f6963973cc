<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:bu-core2d="http://inspire.jrc.ec.europa.eu/schemas/bu-core2d/2.0" xmlns:bu-ext2d="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.jrc.ec.europa.eu/schemas/bu-ext2d/2.0 http://inspire.jrc.ec.europa.eu/draft-schemas/bu-ext2d/2.0/BuildingExtended2D.xsd" gml:id="ES.SDGC.BU">
<gml:featureMember>
<bu-ext2d:Building gml:id="ES.SDGC.BU.9872001">
<bu-core2d:conditionOfConstruction>functional</bu-core2d:conditionOfConstruction>
<bu-ext2d:geometry>
<bu-core2d:BuildingGeometry>
<bu-core2d:geometry>
<gml:Surface gml:id="Surface_ES.SDGC.BU.9872001" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">441000.00 4471000.00 441015.00 4471000.00 441015.00 4471015.00 441000.00 4471015.00 441000.00 4471000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</bu-core2d:geometry>
</bu-core2d:BuildingGeometry>
</bu-ext2d:geometry>
</bu-ext2d:Building>
</gml:featureMember>
<gml:featureMember>
<bu-ext2d:Building gml:id="ES.SDGC.BU.9872002">
<bu-core2d:conditionOfConstruction>functional</bu-core2d:conditionOfConstruction>
<bu-ext2d:geometry>
<bu-core2d:BuildingGeometry>
<bu-core2d:geometry>
<gml:Surface gml:id="Surface_ES.SDGC.BU.9872002" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2">
441100.00 4471000.00 441115.00 4471000.00 441115.00 4471015.00 441100.00 4471015.00 441100.00 4471000.00
</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</bu-core2d:geometry>
</bu-core2d:BuildingGeometry>
</bu-ext2d:geometry>
</bu-ext2d:Building>
</gml:featureMember>
<gml:featureMember>
<bu-ext2d:BuildingPart gml:id="ES.SDGC.BU.9872002_part1">
<bu-ext2d:geometry>
<bu-core2d:BuildingGeometry>
<bu-core2d:geometry>
<gml:Surface gml:id="Surface_ES.SDGC.BU.9872002_part1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">441100.00 4471000.00 441106.00 4471000.00 441106.00 4471006.00 441100.00 4471006.00 441100.00 4471000.00</gml:posList>
</gml:LinearRing>
</gml:exterior>
<gml:interior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">441102.00 4471002.00 441104.00 4471002.00 441104.00 4471004.00 441102.00 4471004.00 441102.00 4471002.00</gml:posList>
</gml:LinearRing>
</gml:interior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</bu-core2d:geometry>
</bu-core2d:BuildingGeometry>
</bu-ext2d:geometry>
</bu-ext2d:BuildingPart>
</gml:featureMember>
</gml:FeatureCollection>
