#!/usr/bin/python3
"""Writes the DXF fixtures of tests/data/dxf with ezdxf (Debian python3-ezdxf):
every entity the readers handle on layers named as codes, a block with a
line inside it (not imported), a layer and a text with "ñ" in the drawing's
code page, and two hand-made files (LF-only lines without EOF, and an entity
name with leading blanks).

    /usr/bin/python3 tests/tools/dxf.py tests/data/dxf
"""
import os
import sys

import ezdxf


def dibujo(version, carpeta, nombre):
    doc = ezdxf.new(version)
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    bloque = doc.blocks.new(name="SIMB")
    bloque.add_line((0, 0), (1, 1), dxfattribs={"layer": "DENTRO"})
    msp = doc.modelspace()
    msp.add_line((100, 200, 0), (110, 205, 3), dxfattribs={"layer": "MUROS"})
    msp.add_point((120, 210, 5), dxfattribs={"layer": "SIMB"})
    msp.add_blockref("SIMB", (130, 220), dxfattribs={"layer": "SIMB", "rotation": 90})
    msp.add_text("Peñón", dxfattribs={"layer": "ROTULOS", "height": 2.5, "insert": (140, 230)})
    msp.add_text(". 123,45", dxfattribs={"layer": "COTAS", "height": 2.0, "insert": (150, 240)})
    msp.add_arc((160, 250), 10, 0, 90, dxfattribs={"layer": "MUROS"})
    msp.add_polyline2d([(0 + 170, 260), (180, 260), (180, 270)], dxfattribs={"layer": "RECINTO"})
    msp.add_polyline3d([(190, 280, 1), (195, 285, 2)], dxfattribs={"layer": "MUROS"})
    if version != "R12":
        msp.add_lwpolyline([(200, 300), (210, 300), (210, 310)], dxfattribs={"layer": "MUROS", "elevation": 4})
        msp.add_circle((0, 0), 1, dxfattribs={"layer": "MUROS"})
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "Señal"})
    doc.saveas(os.path.join(carpeta, nombre))


def a_mano(carpeta):
    with open(os.path.join(carpeta, "mano_lf.dxf"), "wb") as f:
        f.write(b"  0\nSECTION\n  2\nENTITIES\n  0\n  LINE\n  8\nMUROS\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n"
                b"  0\nLINE\n  8\nMUROS\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n  0\nENDSEC\n")


def main():
    carpeta = sys.argv[1] if len(sys.argv) > 1 else "tests/data/dxf"
    os.makedirs(carpeta, exist_ok=True)
    dibujo("R12", carpeta, "r12.dxf")
    dibujo("R2000", carpeta, "r2000.dxf")
    a_mano(carpeta)


if __name__ == "__main__":
    main()
