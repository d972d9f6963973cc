#!/usr/bin/python3
"""Builds tests/data/recorridos/marcados.slv for the tests of the element walks:
a document saved with marked elements, an element whose Id is 0, dead records
spread through the table, an element whose used-code index is out of range,
and a stored surface calculation.

Run with Debian's Python: /usr/bin/python3 tests/tools/slv_recorridos.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import slv  # noqa: E402

MUERTO = slv.NINGUNO_CORTO
MARCADO = 0x2


def marcados():
    codigos = [slv.reg_codigo(Tipo=101, Nombre="A", Banderas=0x1000),
               slv.reg_codigo(Tipo=101, Nombre="OCULTO", Banderas=0x0100)]
    usados = [slv.reg_codigo_usado(Tipo=101, IndCodigo=0, Nombre="A"),
              slv.reg_codigo_usado(Tipo=101, IndCodigo=1, Nombre="OCULTO")]
    el = [  # index: what it is
        dict(CodigoUsado=MUERTO, Id=5, Estado=MARCADO),  # 0: dead, marked
        dict(CodigoUsado=0, Id=0, Estado=MARCADO),       # 1: Id 0, marked
        dict(CodigoUsado=0, Id=2),                       # 2
        dict(CodigoUsado=MUERTO, Id=3),                  # 3: dead
        dict(CodigoUsado=1, Id=4, Estado=MARCADO),       # 4: hidden code, marked
        dict(CodigoUsado=7, Id=6, Estado=MARCADO),       # 5: used-code index out of range, marked
        dict(CodigoUsado=0, Id=7, Estado=MARCADO),       # 6: marked
        dict(CodigoUsado=MUERTO, Id=8),                  # 7: dead
    ]
    elementos = [slv.reg_elemento(X0=float(i), Y0=float(10 * i), **e) for i, e in enumerate(el)]
    secciones = {s.tipo: s for s in slv.secciones_vacias()}
    secciones[10] = slv.Seccion(10, codigos, ultimo=len(codigos) - 1)
    secciones[15] = slv.Seccion(15, usados, ultimo=len(usados) - 1)
    secciones[11] = slv.Seccion(11, elementos, ultimo=len(elementos) - 1)
    cab = slv.cabecera_nueva(Indicadores=0x0040, UltimoId=8, NumCodigos=2, NumCodigosUsados=2,
                             FechaCreacion=46000.0, FechaModificacion=46000.0, EscalaRef=[1000.0, 0.0, 0.0])
    return slv.archivo(cab, [secciones[t] for t in slv.ORDEN])


if __name__ == "__main__":
    carpeta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "recorridos")
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, "marcados.slv"), "wb") as f:
        f.write(marcados())
