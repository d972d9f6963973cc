#!/usr/bin/python3
"""Builder and reader of parcel files (".par"), written from the file's layout
tables alone, with struct, independently of the C++ reader and writer.

    parcela.py vuelca ARCHIVO     prints the general record's fields and every
                                  floor slot, one "name=value" per line;
                                  exits 1 when the file breaks the layout's
                                  invariants
    parcela.py fixtures CARPETA   writes the committed fixtures

Texts are decoded from Windows-1252 with leading and trailing blanks removed.
"""
import struct
import sys

# (offset, struct format, name) of DatGenPAR, 2048 bytes, little-endian.
GENERAL = [
    (0, "h", "Normas"), (2, "h", "CodMun"), (4, "h", "CodDel"), (6, "h", "Version"),
    (8, "h", "Guardado"), (10, "h", "Opcion"), (12, "h", "AnoExpediente"),
    (14, "h", "EntColaboradora"), (16, "h", "Papel"), (18, "h", "Reserva1"),
    (20, "h", "LineasHoja"), (22, "h", "CodMunFXCC"), (24, "h", "Reserva2"),
    (48, "I", "Control"), (52, "i", "Banderas"), (56, "i", "AnchoPapel"), (60, "i", "AltoPapel"),
    (64, "i", "UltimaPlanta"), (68, "i", "LimitePlantas"), (72, "i", "MaxPlanta"),
    (112, "d", "Escala"), (120, "d", "Reserva3"), (128, "d", "Reserva4"), (136, "d", "FactorTexto"),
    (144, "6d", "ExtensionParcela"), (192, "d", "EscalaCaptura"),
    (200, "d", "SpfParcela"), (208, "d", "SpfSobre"), (216, "d", "SpfBajo"),
    (224, "d", "SpfConstruida"), (232, "d", "SpfCubierta"), (240, "d", "SpfDescubierta"),
    (248, "d", "SpfPlantaGN"), (256, "d", "SpfSobreGN"), (264, "d", "SpfBajoGN"),
    (272, "d", "SpfCubiertaGN"), (280, "d", "SpfPlanta00"), (288, "d", "SpfDescubiertaGN"),
    (304, "d", "FechaCreacion"), (312, "d", "FechaGuardado"), (320, "d", "FechaExpediente"),
    (328, "d", "FechaAux1"), (336, "d", "FechaSuperficies"), (344, "d", "FechaAux2"),
    (352, "32s", "Firma"), (384, "14s", "RefCatastral"), (412, "4s", "IdInt"),
    (416, "13s", "RefExpediente"), (429, "10s", "Texto10"), (439, "30s", "Texto30"),
    (576, "128s", "Foto1"), (704, "128s", "Foto2"), (832, "128s", "Foto3"),
    (1536, "6d", "ExtensionPlantas"),
]
# Reserved ranges: (offset, size, written as) "0" zero bytes, " " blanks.
RESERVADOS = [(26, 22, "0"), (76, 36, "0"), (296, 8, "0"), (398, 14, " "), (469, 107, " "),
              (960, 384, " "), (1584, 464, " ")]
VIA = struct.Struct("<hi1s5s36s")      # 48 bytes, at 1344 + 48 * n
PLANTA = [
    (0, "h", "Nivel"), (2, "h", "NumSimboliza"), (4, "h", "NumUsos"), (6, "h", "Reservado"),
    (8, "h", "Orden"), (10, "h", "NumCentroides"), (12, "i", "PrimerCentroide"),
    (16, "8s", "FotoB"), (24, "4s", "Codigo"), (28, "32s", "Nombre"), (60, "22s", "ArchivoSLV"),
    (82, "14s", "FotoA"), (96, "d", "SpfPlanta"), (104, "d", "SpfSobre"), (112, "d", "SpfBajo"),
    (120, "d", "SpfCubierta"), (128, "d", "SpfDescubierta"), (136, "4d", "Extension"),
    (168, "d", "SpfSubparcelas"), (176, "d", "SpfCP"), (184, "d", "ReservadoDoble"),
    (192, "48h", "IdUso"), (288, "48d", "SpfUso"),
]
TAM_GENERAL, TAM_PLANTA, CONTROL = 2048, 672, 0xB00003DC


def texto(b):
    return b.decode("cp1252").strip(" ")


def valor(v):
    if isinstance(v, bytes):
        return texto(v)
    if isinstance(v, float):
        return repr(v)
    return str(v)


def campos(tabla, datos, desde):
    for off, fmt, nombre in tabla:
        v = struct.unpack_from("<" + fmt, datos, desde + off)
        yield nombre, (valor(v[0]) if len(v) == 1 else " ".join(valor(x) for x in v))


def vuelca(ruta):
    datos = open(ruta, "rb").read()
    print("Tamano=%d" % len(datos))
    if len(datos) < TAM_GENERAL:
        print("ERROR registro general corto")
        return 1
    g = dict(campos(GENERAL, datos, 0))
    for k, v in campos(GENERAL, datos, 0):
        print("%s=%s" % (k, v))
    for n in range(4):
        pol, via, dup, tipo, nombre = VIA.unpack_from(datos, 1344 + 48 * n)
        print("Via%d=%d|%d|%s|%s|%s" % (n, pol, via, texto(dup), texto(tipo), texto(nombre)))
    errores = []
    for off, tam, como in RESERVADOS:
        if datos[off:off + tam] != (b"\0" if como == "0" else b" ") * tam:
            errores.append("reservado %d" % off)
    if int(g["Control"]) != CONTROL:
        errores.append("Control")
    ultima, maxima = int(g["UltimaPlanta"]), int(g["MaxPlanta"])
    if not -1 <= ultima <= maxima:
        errores.append("UltimaPlanta")
    if len(datos) < TAM_GENERAL + TAM_PLANTA * (maxima + 1):
        errores.append("tamano")
    for i in range(max(0, min(maxima + 1, (len(datos) - TAM_GENERAL) // TAM_PLANTA))):
        desde = TAM_GENERAL + TAM_PLANTA * i
        crudo = datos[desde:desde + TAM_PLANTA]
        if crudo == bytes(TAM_PLANTA):
            print("Planta%d=cero" % i)
            continue
        print("Planta%d=%s" % (i, "|".join("%s:%s" % kv for kv in campos(PLANTA, datos, desde))))
    for e in errores:
        print("ERROR " + e)
    return 1 if errores else 0


# ---------------------------------------------------------------- builder ----
def general(**v):
    b = bytearray(TAM_GENERAL)
    for off, tam, como in RESERVADOS:
        if como == " ":
            b[off:off + tam] = b" " * tam
    valores = {"Version": 1, "Guardado": 1, "Control": CONTROL, "UltimaPlanta": -1,
               "LimitePlantas": 1, "MaxPlanta": 2, "FechaSuperficies": 72686.0,
               "Firma": "Selvatro - Cartografía catastral", "Normas": 15}
    valores.update(v)
    for off, fmt, nombre in GENERAL:
        x = valores.get(nombre)
        if fmt.endswith("s"):
            tam = int(fmt[:-1])
            b[off:off + tam] = (x or "").encode("cp1252")[:tam].ljust(tam, b" ")
        elif x is not None:
            struct.pack_into("<" + fmt, b, off, *(x if isinstance(x, (list, tuple)) else [x]))
    for n, via in enumerate(valores.get("Vias", [(0, 0, "", "", "")] * 4)):
        pol, cod, dup, tipo, nombre = via
        VIA.pack_into(b, 1344 + 48 * n, pol, cod, dup.encode("cp1252").ljust(1),
                      tipo.encode("cp1252").ljust(5), nombre.encode("cp1252").ljust(36))
    return bytes(b)


def planta(codigo, nivel, nombre, archivo="", foto="", simboliza=1, spf=0.0):
    """A floor slot; the photograph's name goes 14 characters to FotoA, the
    next 8 to FotoB."""
    foto_a, foto_b = foto[:14], foto[14:22]
    b = bytearray(TAM_PLANTA)
    struct.pack_into("<hhhhhhi", b, 0, nivel, simboliza, 0, 0, 0, -1, -1)
    for off, tam, t in ((16, 8, foto_b), (24, 4, codigo), (28, 32, nombre), (60, 22, archivo),
                        (82, 14, foto_a)):
        b[off:off + tam] = t.encode("cp1252")[:tam].ljust(tam, b" ")
    struct.pack_into("<d", b, 96, spf)
    return bytes(b)


def fixtures(carpeta):
    ref = "1234567VK4713S"
    # An urbana parcel with six floors stored out of order, a foreign tail
    # after its last slot, and "ñ" in its texts.
    codigos = [("GN", 0), ("01", 1), ("00", 1), ("-1", -1), ("SU", 0), ("+1", 1)]
    slots = [planta(c, n, "Planta %s" % c, ref + c + ".slv",
                    "fotoplantaprimera_ñ.jpg" if c == "01" else "", 1, 10.5 * (i + 1))
             for i, (c, n) in enumerate(codigos)]
    slots += [bytes(TAM_PLANTA)] * 4
    g = general(Normas=15, CodMun=123, CodDel=45, RefCatastral=ref, IdInt="K", Opcion=1,
                UltimaPlanta=5, LimitePlantas=8, MaxPlanta=9, Escala=200.0, FactorTexto=1.5,
                SpfParcela=321.25, Banderas=0x40, FechaCreacion=46000.25,
                FechaGuardado=46001.5, FechaExpediente=46002.0, FechaAux1=46000.25,
                FechaAux2=46000.25, FechaSuperficies=46003.75, Texto10="Peña",
                Texto30="Calle de la Viña", RefExpediente="EXP-0001", Foto1="fachada.jpg",
                Vias=[(12, 123, "B", "CL", "MAYOR"), (0, 99999, "", "", "NIÑO"),
                      (0, 0, "", "", ""), (0, 0, "", "", "")])
    with open(carpeta + "/urbana.par", "wb") as f:
        f.write(g + b"".join(slots) + b"COLA DE UNA VERSION ANTERIOR")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "vuelca":
        sys.exit(vuelca(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
        sys.exit(0)
    print(__doc__)
    sys.exit(2)
