#!/usr/bin/python3
"""Checks a DXF file the program wrote with ezdxf (Debian python3-ezdxf) and
prints what it found, one line each:

    errores N arreglos M          (the recovery reader and the audit together)
    ENTIDAD capa texto-o-bloque   (every entity of the model space, in order)
    BLOQUE nombre xmin ymin xmax ymax   (every block but the model's own)

    /usr/bin/python3 tests/tools/dxf_auditoria.py archivo.dxf
"""
import sys

from ezdxf import bbox, recover


def main(ruta):
    doc, auditor = recover.readfile(ruta)
    auditoria = doc.audit()
    errores = len(auditor.errors) + len(auditoria.errors)
    arreglos = len(auditor.fixes) + len(auditoria.fixes)
    print("errores", errores, "arreglos", arreglos)
    for e in list(auditor.errors) + list(auditoria.errors) + list(auditor.fixes) + list(auditoria.fixes):
        print("#", e.message, file=sys.stderr)
    for e in doc.modelspace():
        t = e.dxftype()
        extra = ""
        if t == "TEXT":
            extra = e.dxf.text
        elif t == "INSERT":
            extra = e.dxf.name
        elif t == "POLYLINE":
            extra = str(len(list(e.vertices)))
        print(t, e.dxf.layer, extra)
    for b in doc.blocks:
        if b.name.startswith("*"):
            continue
        caja = bbox.extents(b)
        if caja.has_data:
            print("BLOQUE", b.name, "%.3f %.3f %.3f %.3f" % (caja.extmin.x, caja.extmin.y, caja.extmax.x, caja.extmax.y))
        else:
            print("BLOQUE", b.name, "vacio")


if __name__ == "__main__":
    main(sys.argv[1])
