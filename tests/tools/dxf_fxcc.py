#!/usr/bin/python3
"""Reads a floor-plan DXF of a sketch exchange folder with ezdxf's recovering
reader and prints "errores=N arreglos=M" (what the reader and its audit had
to mend), then one line per entity of the model space:

    LINE|layer|x1|y1|x2|y2
    POLYLINE|layer|x,y x,y ...
    TEXT|layer|text|x|y|height|rotation|align x|align y|halign|valign

and "capas layer=count ..." as GDAL's DXF driver (ogrinfo) counts features.

  dxf_fxcc.py FILE
"""
import collections
import re
import subprocess
import sys

from ezdxf import recover


def n(v):
    return "%.2f" % float(v)


def main():
    ruta = sys.argv[1]
    doc, auditor = recover.readfile(ruta)
    print("errores=%d arreglos=%d" % (len(auditor.errors), len(auditor.fixes)))
    for e in doc.modelspace():
        d = e.dxf
        t = e.dxftype()
        if t == "LINE":
            print("|".join([t, d.layer, n(d.start[0]), n(d.start[1]), n(d.end[0]), n(d.end[1])]))
        elif t == "POLYLINE":
            print("|".join([t, d.layer, " ".join("%s,%s" % (n(v.dxf.location[0]), n(v.dxf.location[1]))
                                                 for v in e.vertices)]))
        elif t == "TEXT":
            ap = d.align_point if d.hasattr("align_point") else (0, 0)
            print("|".join([t, d.layer, d.text, n(d.insert[0]), n(d.insert[1]), n(d.height), n(d.rotation),
                            n(ap[0]), n(ap[1]), str(d.halign), str(d.valign)]))
        else:
            print("|".join([t, d.layer]))
    salida = subprocess.run(["ogrinfo", "-ro", "-al", ruta], capture_output=True, text=True, check=True).stdout
    cuenta = collections.Counter(re.findall(r"^\s*Layer \(String\) = (.*)$", salida, re.M))
    print("capas " + " ".join("%s=%d" % (c, cuenta[c]) for c in sorted(cuenta)))


main()
