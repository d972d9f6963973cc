#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints, for each TEXT entity of its model
space, one line "text|height|rotation|x|y|align x|align y|halign|valign",
then "auditoria errores=N" with the number of errors ezdxf's audit finds.

  texto_dxf.py FILE
"""
import sys

import ezdxf


def numero(v):
    return repr(round(float(v), 6))


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for e in doc.modelspace().query("TEXT"):
        d = e.dxf
        ap = d.align_point if d.hasattr("align_point") else (None, None)
        print("|".join([d.text, numero(d.height), numero(d.rotation), numero(d.insert[0]), numero(d.insert[1]),
                        numero(ap[0]), numero(ap[1]), str(d.halign), str(d.valign)]))
    print("auditoria errores=%d" % len(doc.audit().errors))


main()
