#!/usr/bin/python3
"""Builds the folder simbolos/ of user symbol files for the symbol listing
tests. A symbol file's header: bytes 0-3 a 32-bit value, bytes 4-7 the
signature 0xB0000BCD (little-endian), bytes 8-31 six 32-bit values, bytes
32-47 the symbol's name as 16 one-byte (Windows-1252) characters; the
drawing follows and is not read by the listing. Run once by hand."""
import os
import shutil
import struct

FIRMA = 0xB0000BCD
aqui = os.path.dirname(os.path.abspath(__file__))
carpeta = os.path.join(aqui, "simbolos")
shutil.rmtree(carpeta, ignore_errors=True)
os.makedirs(carpeta)


def cabecera(nombre, firma=FIRMA):
    campo = nombre.encode("cp1252").ljust(16, b" ")[:16]
    return struct.pack("<II6i", 1, firma, 0, 0, 0, 0, 0, 0) + campo + b"\x01\x02\x03\x04"


def escribe(nombre_archivo, datos):
    with open(os.path.join(carpeta, nombre_archivo), "wb") as f:
        f.write(datos)


escribe("zsm00123.zsm", cabecera("Pozo de registro"))   # listed
escribe("zsm00130.zsm", cabecera("Señal"))               # listed, name padded with blanks
escribe("ZSM00124.zsm", cabecera("Mayúsculas"))         # "zsm" must be lower case
escribe("zsm00000.zsm", cabecera("Cero"))               # number out of range
escribe("zsm40000.zsm", cabecera("Grande"))             # number out of range
escribe("zsm0012.zsm", cabecera("Cuatro cifras"))       # four figures only
escribe("zsm0012a.zsm", cabecera("Con letra"))          # a letter among the figures
escribe("zsm00123x.zsm", cabecera("Nombre largo"))      # not the name the pens open
escribe("zsm00126.zsm", cabecera("Firma mala", 0xB0000BCE))  # wrong signature
escribe("zsm00127.zsm", cabecera("Corto")[:20])         # shorter than the signature and name
escribe("zsm00128.zsm", cabecera("Casi")[:47])          # one byte short of the name
escribe("zsm00129.zsm", b"")                            # empty
os.makedirs(os.path.join(carpeta, "zsm00125.zsm"))      # a folder named like a symbol
escribe(os.path.join("zsm00125.zsm", "zsm00131.zsm"), cabecera("Dentro"))
