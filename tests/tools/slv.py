#!/usr/bin/python3
"""Builder and dumper of graphic files (".slv") for the tests.

Written from the file's layout tables alone, with struct, independently of
the C++ reader and writer, so that the tests compare two views of the same
bytes. Run it with /usr/bin/python3:

    /usr/bin/python3 tests/tools/slv.py fixtures tests/data/documento
    /usr/bin/python3 tests/tools/slv.py dump file.slv

The tests only read the files it made; they never run it.
"""
import datetime
import os
import struct
import sys

# ---------------------------------------------------------------- header ----
# (offset, struct format, name); formats are little-endian, texts are "Ns".
CABECERA = [
    (0, "h", "Version"), (2, "h", "SubVersion"), (4, "h", "ClaseGrafico"),
    (6, "h", "DatoCreacion6"), (8, "h", "DatoCreacion8"), (10, "h", "TipoGeorreferencia"),
    (12, "2h", "NumPuntosAjuste"), (16, "h", "ParametroGeorreferencia"), (18, "h", "EstiloInicial"),
    (20, "i", "Indicadores"), (24, "i", "NumCodigos"), (28, "i", "NumElementos"),
    (32, "i", "UltimoId"), (36, "i", "ValorInternoCreacion"), (40, "i", "ValorInterno"),
    (44, "i", "DirUltimo"), (48, "i", "DirCapacidad"), (52, "i", "DirInferior"),
    (56, "i", "DirSuperior"), (60, "i", "DirTamEntrada"), (64, "i", "ColorFondo"),
    (68, "i", "NumCodigosUsados"), (72, "i", "ImagenRefActiva"), (76, "i", "NumArchivoRef"),
    (80, "f", "PasoProximidad"), (84, "f", "PasoCuadricula"),
    (88, "f", "ParametroGeo1"), (92, "f", "ParametroGeo2"),
    (96, "12f", "DatosAjuste"), (144, "14f", "PuntoAjusteA"), (200, "14f", "PuntoAjusteB"),
    (256, "2d", "ValorAjuste1"), (272, "2d", "ValorAjuste2"),
    (288, "14d", "PuntoAjusteX"), (400, "14d", "PuntoAjusteY"),
    (512, "3d", "AnguloGiro"), (536, "3d", "EscalaRef"), (560, "12d", "LimitesTrazado"),
    (656, "d", "XMin"), (664, "d", "YMin"), (672, "d", "ZMin"),
    (680, "d", "XMax"), (688, "d", "YMax"), (696, "d", "ZMax"),
    (704, "d", "DatoCreacionDoble"), (712, "d", "FactorEscala"),
    (720, "d", "FechaCreacion"), (728, "d", "FechaModificacion"),
    (736, "32s", "Firma"), (768, "128s", "ImagenFondo"), (896, "128s", "ImagenReferencia"),
    (1024, "128s", "BaseDatosCatastral"), (1152, "128s", "RutaCreacion"),
    (1280, "128s", "ArchivoGrafRef"), (1408, "320s", "BloqueParametrosGraf"),
    (1728, "16s", "Reservado1728"), (1744, "d", "FechaSuperficies"),
    (1752, "104s", "ListaImagenesIDRef"), (1856, "14s", "Texto14A"), (1870, "14s", "Texto14B"),
    (1884, "4s", "IdCarpetaCroquis"), (1888, "h", "TipoCarpetaCroquis"),
    (1890, "h", "MunicipioCroquis"), (1892, "h", "DelegacionCroquis"),
    (1894, "26s", "Reservado1894"), (1920, "128s", "CarpetaFotos"),
]
# Texts that are blank-padded (the two reserved runs and the plot block are raw bytes).
RAW = {"BloqueParametrosGraf", "Reservado1728", "Reservado1894"}

NINGUNO_CORTO = -32767
NINGUNO_LARGO = -2147483647


def dias(anio, mes, dia):
    return float((datetime.date(anio, mes, dia) - datetime.date(1899, 12, 30)).days)


def texto(s, n):
    b = s.encode("cp1252") if isinstance(s, str) else s
    return b[:n].ljust(n, b" ")


def cabecera_nueva(**campos):
    """A header with the values of a newly created file, then the given ones."""
    c = {}
    for _, fmt, nombre in CABECERA:
        cuenta = fmt[:-1]
        if fmt.endswith("s"):
            c[nombre] = b"" if nombre in RAW else ""
        elif cuenta:
            c[nombre] = [0] * int(cuenta)
        else:
            c[nombre] = 0
    c.update(Version=3, SubVersion=1, NumArchivoRef=NINGUNO_LARGO, FactorEscala=1.0,
             TipoCarpetaCroquis=NINGUNO_CORTO, Reservado1728=b"\0\0" + b" " * 14,
             FechaSuperficies=dias(2099, 1, 1), Firma="Selvatro", EstiloInicial=11,
             DirUltimo=12, DirCapacidad=30, DirInferior=0, DirSuperior=31, DirTamEntrada=32)
    c.update(campos)
    return c


def empaqueta_cabecera(c):
    b = bytearray(2048)
    for pos, fmt, nombre in CABECERA:
        v = c[nombre]
        if fmt.endswith("s"):
            n = int(fmt[:-1])
            datos = bytes(v).ljust(n, b"\0") if nombre in RAW else texto(v, n)
            b[pos:pos + n] = datos
        else:
            vals = v if isinstance(v, (list, tuple)) else [v]
            struct.pack_into("<" + fmt, b, pos, *vals)
    return bytes(b)


def lee_cabecera(b):
    c = {}
    for pos, fmt, nombre in CABECERA:
        if fmt.endswith("s"):
            n = int(fmt[:-1])
            raw = b[pos:pos + n]
            c[nombre] = raw.hex() if nombre in RAW else raw.decode("cp1252", "replace").rstrip(" \0")
        else:
            vals = struct.unpack_from("<" + fmt, b, pos)
            c[nombre] = list(vals) if len(vals) > 1 else vals[0]
    return c


# --------------------------------------------------------------- records ----
def reg_codigo(Tipo=0, Simbolo=0, TipoLinea=0, Valor=0, Grosor=0, Modo=0, Banderas=0, Nivel=0,
               Estilo=0, Reservado=b"\0" * 6, ColorP=0, ColorI=0, Nombre="", Nombre2="", Descripcion=""):
    return (struct.pack("<9h", Tipo, Simbolo, TipoLinea, Valor, Grosor, Modo, Banderas, Nivel, Estilo)
            + Reservado + struct.pack("<ii", ColorP, ColorI)
            + texto(Nombre, 16) + texto(Nombre2, 16) + texto(Descripcion, 32))


def reg_codigo_usado(Tipo=0, IndCodigo=0, Nombre=""):
    return struct.pack("<hi", Tipo, IndCodigo) + texto(Nombre, 16)


def reg_elemento(CodigoUsado=0, Entero1=NINGUNO_CORTO, Entero2=NINGUNO_CORTO, Entero3=NINGUNO_CORTO,
                 Estado=0, Entero4=0, Indice=NINGUNO_LARGO, TxtSuperCodigo=NINGUNO_LARGO,
                 TxtAtrTextual=NINGUNO_LARGO, TxtAtrImagen=NINGUNO_LARGO, IndSuperficie=NINGUNO_LARGO,
                 Id=0, Largo1=0, Largo2=0, Largo3=0, Largo4=0, Simple1=0.0, Simple2=0.0, Simple3=0.0,
                 X0=0.0, Y0=0.0):
    return struct.pack("<6h10i3f2d", CodigoUsado, Entero1, Entero2, Entero3, Estado, Entero4, Indice,
                       TxtSuperCodigo, TxtAtrTextual, TxtAtrImagen, IndSuperficie, Id, Largo1, Largo2,
                       Largo3, Largo4, Simple1, Simple2, Simple3, X0, Y0)


def reg_nivel(Estado=0, Nivel=0, NumLineas=0, NumLinderos=0, IndCentroide=0, PrimeraLinea=0,
              PrimerLindero=0, Caja=(0.0, 0.0, 0.0, 0.0), X=0.0, Y=0.0, SpGeom=0.0, Superficie=0.0,
              Perimetro=0.0):
    return (struct.pack("<4h2hi", Estado, Nivel, NumLineas, NumLinderos, 0, 0, 0)
            + struct.pack("<3i3i", IndCentroide, PrimeraLinea, PrimerLindero, 0, 0, 0)
            + struct.pack("<4f5d", *Caja, X, Y, SpGeom, Superficie, Perimetro))


def reg_error(Tipo=0, Nivel=0, X=0.0, Y=0.0):
    return struct.pack("<2h2d", Tipo, Nivel, X, Y)


TAMANOS = {10: 96, 15: 22, 11: 80, 12: 8, 13: 12, 17: 8, 14: 2, 18: 2, 16: 2, 20: 2, 51: 96, 52: 4, 53: 20}
ORDEN = [10, 15, 11, 12, 13, 17, 14, 18, 16, 20, 51, 52, 53]
TEXTOS = {14, 18, 16, 20}
# Room after emptying: (last used, capacity counter).
INICIAL = {10: (-1, 19), 15: (-1, 44), 11: (-1, 62), 12: (-1, 510), 13: (-1, 510), 17: (127, 254),
           14: (31, 62), 18: (-1, 62), 16: (-1, 62), 20: (-1, 62), 51: (-1, 30), 52: (-1, 254), 53: (-1, 25)}
VACIO = {10: reg_codigo(), 15: reg_codigo_usado(IndCodigo=0), 11: bytes(80), 12: bytes(8), 13: bytes(12),
         17: bytes(8), 51: bytes(96), 52: bytes(4), 53: bytes(20)}


class Seccion:
    """One table: entries (bytes for records, str for texts), last used, capacity counter."""

    def __init__(self, tipo, entradas=None, ultimo=None, capacidad=None):
        self.tipo = tipo
        u, cap = INICIAL[tipo]
        self.ultimo = u if ultimo is None else ultimo
        self.capacidad = cap if capacidad is None else capacidad
        total = self.capacidad + 2
        entradas = list(entradas or [])
        relleno = "" if tipo in TEXTOS else VACIO[tipo]
        self.entradas = entradas + [relleno] * (total - len(entradas))

    def datos(self):
        if self.tipo in TEXTOS:
            out = b""
            for s in self.entradas:
                b = s.encode("cp1252")
                out += struct.pack("<h", len(b)) + b
            return out
        return b"".join(self.entradas)

    def entrada(self):
        d = self.datos()
        return struct.pack("<8i", self.tipo, self.ultimo, self.capacidad, 0, len(self.entradas) - 1,
                           TAMANOS[self.tipo], len(d), 0)


def archivo(cabecera, secciones, directorio_extra=32):
    """Header, a directory of `directorio_extra` entries and the sections."""
    cab = dict(cabecera)
    cab.setdefault("DirUltimo", len(secciones) - 1)
    entradas = b"".join(s.entrada() for s in secciones)
    entradas = entradas.ljust(32 * directorio_extra, b"\0")
    return empaqueta_cabecera(cab) + entradas + b"".join(s.datos() for s in secciones)


def secciones_vacias():
    return [Seccion(t) for t in ORDEN]


# ------------------------------------------------------------ the extent ----
def extension(elementos, tipos_usados, ultimo_rotulo):
    """Extent and element count as the recount gives them: list of (XMin..ZMax), count."""
    ext = None
    cuenta = 0

    def amplia(x, y, z):
        nonlocal ext
        if ext is None:
            ext = [x, y, z, x, y, z]
        else:
            ext = [min(ext[0], x), min(ext[1], y), min(ext[2], z), max(ext[3], x), max(ext[4], y), max(ext[5], z)]

    for e in elementos:
        cu, indice, l1, l2, l3, l4, s1, s2, s3, x0, y0 = e
        if cu < 0 or cu >= len(tipos_usados):
            continue
        t = tipos_usados[cu]
        f = lambda v: struct.unpack("<f", struct.pack("<f", v))[0]
        s1, s2, s3 = f(s1), f(s2), f(s3)
        zmin = ext[2] if ext else 0.0
        zmax = ext[5] if ext else 0.0
        if t in (101, 102, 302):
            amplia(x0, y0, s3)
        elif t == 111:
            amplia(x0, y0, zmin)
        elif t in (201, 401):
            amplia(x0, y0, zmin)
            amplia(x0 + s1, y0 + s2, ext[5])
        elif t == 202:
            amplia(x0, y0, s3)
            amplia(x0 + s1, y0 + s2, s3)
        elif t == 203:
            amplia(x0, y0, zmin)
            amplia(x0 + s1, y0 + s2, s3)
        elif t in (301, 303):
            if indice < 32 or indice > ultimo_rotulo:
                continue
            amplia(x0, y0, s3)
        elif t == 311:
            amplia(x0 - l1 / 1000.0, y0 - l2 / 1000.0, zmin)
            amplia(x0 - l3 / 1000.0, y0 - l4 / 1000.0, ext[5])
        else:
            continue
        cuenta += 1
    return (ext or [0.0] * 6), cuenta


# -------------------------------------------------------------- fixtures ----
FECHA_PRUEBA = 46368.5  # the clock of the tests' system double


def nuevo():
    """The file that a new empty document writes (see the descriptor in the tests)."""
    cab = cabecera_nueva(ValorInternoCreacion=7, ValorInterno=7, ClaseGrafico=2, DatoCreacion6=3,
                         TipoGeorreferencia=2, ColorFondo=0x102030, DatoCreacionDoble=40.0,
                         EscalaRef=[1000.0, 0.0, 0.0], AnguloGiro=[0.25, 0.0, 0.0],
                         LimitesTrazado=[300000.0, 0, 0, 4000000.0, 0, 0, 301000.0, 0, 0, 4000500.0, 0, 0],
                         FechaCreacion=FECHA_PRUEBA, FechaModificacion=FECHA_PRUEBA, RutaCreacion="C:/ruta")
    return archivo(cab, secciones_vacias())


CODIGOS = [  # type, name, style
    (101, "SIMBOLO", 0), (102, "CENTROSB", 1000), (111, "IMAGEN", 0), (201, "LINEA2D", 0),
    (202, "CURVA", 0), (203, "LINEA3D", 0), (301, "ROTULO", 0), (302, "COTA", 0),
    (303, "PARCELA", 1140), (311, "ACOTA", 0), (401, "RECINTO", 0),
]


def con_elementos(guardado=False):
    """One element of each kind; `guardado` gives the file as the writer saves it."""
    codigos = [reg_codigo(Tipo=t, Nombre=n, Estilo=e, Banderas=0x1000, ColorP=0x0000FF,
                          Descripcion="Código " + n) for t, n, e in CODIGOS]
    usados = [reg_codigo_usado(Tipo=t, IndCodigo=i, Nombre=n) for i, (t, n, _) in enumerate(CODIGOS)]
    p2 = [(0.0, 0.0), (10.0, 5.0), (20.0, 0.0),       # 201 at 100, 200
          (0.0, 0.0), (4.0, 4.0),                     # 202
          (0.0, 0.0), (8.0, 0.0), (8.0, 6.0), (0.0, 0.0)]  # 401
    p3 = [(0.0, 0.0, 50.0), (3.0, 4.0, 75.5)]
    estado_vivo = 0 if guardado else 0x7
    el = [  # (CodigoUsado, Indice, Largo1..4, Simple1..3, X0, Y0) for the extent, and the record
        dict(CodigoUsado=0, Simple1=2.0, Simple2=0.5, Simple3=10.0, X0=100.0, Y0=200.0, Id=1,
             TxtAtrTextual=0, Estado=estado_vivo),
        dict(CodigoUsado=1, Simple1=1.0, Simple3=11.0, X0=101.0, Y0=201.0, Id=2),
        dict(CodigoUsado=2, Simple1=3.0, Simple3=12.0, X0=102.0, Y0=202.0, Id=3, Indice=0),
        dict(CodigoUsado=3, Entero4=3, Indice=0, Simple1=20.0, Simple2=5.0, X0=100.0, Y0=200.0, Id=4,
             TxtSuperCodigo=0),
        dict(CodigoUsado=4, Entero4=2, Indice=3, Simple1=4.0, Simple2=4.0, Simple3=30.0, X0=90.0, Y0=190.0,
             Id=5),
        dict(CodigoUsado=5, Entero4=2, Indice=0, Largo1=4, Simple1=3.0, Simple2=4.0, Simple3=75.5,
             X0=110.0, Y0=210.0, Id=6),
        dict(CodigoUsado=6, Entero4=40, Indice=32, Simple1=2.5, Simple2=0.0, Simple3=1.0, X0=105.0, Y0=205.0,
             Id=7),
        dict(CodigoUsado=7, Entero4=30, Simple1=2.0, Simple3=-5.0, X0=106.0, Y0=206.0, Id=8),
        dict(CodigoUsado=8, Entero1=12, Entero2=65, Entero4=50, Indice=33, Largo1=1, Largo2=15, Largo3=7,
             Largo4=3, Simple1=3.0, Simple3=2.0, X0=107.0, Y0=207.0, Id=9, IndSuperficie=0),
        dict(CodigoUsado=9, Entero3=0, Entero4=20, Indice=34, Largo1=2500, Largo2=0, Largo3=-500,
             Largo4=1000, Simple1=2.0, Simple3=3.0, X0=100.0, Y0=150.0, Id=10),
        dict(CodigoUsado=10, Entero4=4, Indice=5, Simple1=8.0, Simple2=6.0, Simple3=24.0, X0=95.0, Y0=195.0,
             Id=11),
        # A dead record keeps its bits on saving.
        dict(CodigoUsado=NINGUNO_CORTO, Estado=0x3, Id=12, X0=1e6, Y0=1e6),
    ]
    elementos = [reg_elemento(**e) for e in el]
    rotulos = ["Sevilla", "Sevilla Delegación"] + [""] * 30 + ["Rótulo", "12", "2,50"]
    secciones = [
        Seccion(10, codigos, ultimo=len(codigos) - 1),
        Seccion(15, usados, ultimo=len(usados) - 1),
        Seccion(11, elementos, ultimo=len(elementos) - 1),
        Seccion(12, [struct.pack("<2f", *p) for p in p2], ultimo=len(p2) - 1),
        Seccion(13, [struct.pack("<3f", *p) for p in p3], ultimo=len(p3) - 1),
        Seccion(17, [struct.pack("<d", 12.5), struct.pack("<d", -3.25)]),
        Seccion(14, rotulos, ultimo=len(rotulos) - 1),
        Seccion(18, ["foto.jpg", "PLANO1"], ultimo=1),
        Seccion(16, ["atributo"], ultimo=0),
        Seccion(20, ["SUPER"], ultimo=0),
        Seccion(51, [reg_nivel(Estado=2, NumLineas=1, IndCentroide=8, PrimeraLinea=0, PrimerLindero=NINGUNO_LARGO,
                               X=107.0, Y=207.0, SpGeom=48.0, Superficie=48.0, Perimetro=28.0)], ultimo=0),
        Seccion(52, [struct.pack("<i", 10)], ultimo=0),
        Seccion(53, [reg_error(Tipo=1, Nivel=2, X=5.0, Y=6.0)], ultimo=0),
    ]
    campos = dict(Indicadores=0x0020 | 0x0040, UltimoId=12, ValorInternoCreacion=5, ValorInterno=5,
                  FechaCreacion=46000.25, FechaModificacion=46001.75, ImagenReferencia="ref.jpg",
                  ImagenRefActiva=3, CarpetaFotos="fotos", ArchivoGrafRef="referencia.slv", NumArchivoRef=4,
                  TipoCarpetaCroquis=15, MunicipioCroquis=91, DelegacionCroquis=41, IdCarpetaCroquis="U",
                  FactorEscala=2.0, EscalaRef=[500.0, 500.0, 0.0])
    if guardado:
        claves = [(e["CodigoUsado"], e.get("Indice", NINGUNO_LARGO), e.get("Largo1", 0), e.get("Largo2", 0),
                   e.get("Largo3", 0), e.get("Largo4", 0), e.get("Simple1", 0.0), e.get("Simple2", 0.0),
                   e.get("Simple3", 0.0), e["X0"], e["Y0"]) for e in el]
        ext, cuenta = extension(claves, [t for t, _, _ in CODIGOS], len(rotulos) - 1)
        campos.update(XMin=ext[0], YMin=ext[1], ZMin=ext[2], XMax=ext[3], YMax=ext[4], ZMax=ext[5],
                      NumElementos=cuenta, NumCodigos=len(CODIGOS), NumCodigosUsados=len(CODIGOS),
                      FechaModificacion=FECHA_PRUEBA, ValorInterno=9)
    return archivo(cabecera_nueva(**campos), secciones)


def variante(version=3, estilo=11, **campos):
    cab = cabecera_nueva(Version=version, EstiloInicial=estilo, FechaCreacion=46000.0,
                         FechaModificacion=46000.0, **campos)
    return archivo(cab, secciones_vacias())


def con_seccion_desconocida():
    """An unknown section of 37 bytes between the codes and the used codes."""
    cab = cabecera_nueva(FechaCreacion=46000.0, FechaModificacion=46000.0)
    secs = secciones_vacias()
    secs[0] = Seccion(10, [reg_codigo(Tipo=101, Nombre="SOLO", Banderas=0x1000)], ultimo=0)
    extra = b"\xAB" * 37
    dir_extra = struct.pack("<8i", 99, 0, 0, 0, 0, 1, len(extra), 0)
    entradas = [s.entrada() for s in secs]
    entradas.insert(1, dir_extra)
    cab["DirUltimo"] = 13
    cuerpo = b"".join(s.datos() for s in secs)
    datos = secs[0].datos()
    return (empaqueta_cabecera(cab) + b"".join(entradas).ljust(1024, b"\0") + datos + extra
            + cuerpo[len(datos):])


def danados():
    """Damaged files: each must give a clear error, never a crash."""
    base = variante()
    out = {}
    out["truncado"] = base[:5000]
    out["solo_cabecera"] = base[:2048]
    b = bytearray(base)
    struct.pack_into("<i", b, 56, 2**31 - 1)
    out["directorio_enorme"] = bytes(b)
    b = bytearray(base)  # label section: first text length -5
    pos = 3072 + 2016 + 1012 + 5120 + 4096 + 6144 + 2048
    struct.pack_into("<h", b, pos, -5)
    out["texto_negativo"] = bytes(b)
    b = bytearray(base)  # label section: last text runs past the end of the file
    struct.pack_into("<h", b, pos + 126, 32000)
    out["texto_largo"] = bytes(b)
    b = bytearray(base)  # label section: first text runs into the next section
    struct.pack_into("<h", b, pos, 100)
    out["texto_en_otra"] = bytes(b)
    b = bytearray(base)  # elements: Ultimo 500 beyond Superior 63
    struct.pack_into("<i", b, 2048 + 2 * 32 + 4, 500)
    out["ultimo_fuera"] = bytes(b)
    b = bytearray(base)  # elements: Superior 2^31-1
    struct.pack_into("<i", b, 2048 + 2 * 32 + 16, 2**31 - 1)
    struct.pack_into("<i", b, 2048 + 2 * 32 + 8, 2**31 - 2)
    out["superior_enorme"] = bytes(b)
    b = bytearray(base)  # numbers with only 100 entries
    struct.pack_into("<3i", b, 2048 + 5 * 32 + 4, 50, 98, 0)
    struct.pack_into("<i", b, 2048 + 5 * 32 + 16, 99)
    out["pocos_numeros"] = bytes(b)
    b = bytearray(base)  # elements with 96-byte records
    struct.pack_into("<i", b, 2048 + 2 * 32 + 20, 96)
    out["registro_erroneo"] = bytes(b)
    b = bytearray(base)  # unknown section longer than the file
    struct.pack_into("<8i", b, 2048, 77, 0, 0, 0, 0, 1, 2**31 - 1, 0)
    out["desconocida_larga"] = bytes(b)
    b = bytearray(base)  # unknown section of negative size
    struct.pack_into("<8i", b, 2048, 77, 0, 0, 0, 0, 1, -5, 0)
    out["desconocida_negativa"] = bytes(b)
    b = bytearray(base)
    b[736:744] = b"Otrosoft"
    out["otra_firma"] = bytes(b)
    return out


def fixtures(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    ficheros = {
        "nuevo.slv": nuevo(),
        "elementos.slv": con_elementos(),
        "elementos_guardado.slv": con_elementos(guardado=True),
        "version1.slv": variante(version=1),
        "version2.slv": variante(version=2),
        "version4.slv": variante(version=4),
        "estilo0.slv": variante(estilo=0, FactorEscala=250.0, ArchivoGrafRef="viejo.slv", NumArchivoRef=3,
                                PasoProximidad=1.5, PasoCuadricula=2.5, Texto14A="AAAA", Texto14B="BBBB",
                                IdCarpetaCroquis="X", TipoCarpetaCroquis=15, MunicipioCroquis=7,
                                DelegacionCroquis=8, Reservado1894=b"\x11" * 26, CarpetaFotos="fotos",
                                Indicadores=0x8000),
        "desconocida.slv": con_seccion_desconocida(),
    }
    for nombre, datos in danados().items():
        ficheros["danado_" + nombre + ".slv"] = datos
    for nombre, datos in ficheros.items():
        with open(os.path.join(carpeta, nombre), "wb") as f:
            f.write(datos)


# ------------------------------------------------------------------ dump ----
def dump(ruta):
    b = open(ruta, "rb").read()
    c = lee_cabecera(b)
    lineas = ["tamaño=%d" % len(b)]
    for _, _, nombre in CABECERA:
        lineas.append("%s=%s" % (nombre, c[nombre]))
    pos = 2048 + 32 * (c["DirSuperior"] + 1)
    for i in range(c["DirUltimo"] + 1):
        e = struct.unpack_from("<8i", b, 2048 + 32 * i)
        lineas.append("seccion %d: ultimo=%d capacidad=%d superior=%d tamRegistro=%d tamSeccion=%d en %d"
                      % (e[0], e[1], e[2], e[4], e[5], e[6], pos))
        if e[0] in TEXTOS:
            p = pos
            for j in range(e[4] + 1):
                (n,) = struct.unpack_from("<h", b, p)
                if n:
                    lineas.append("  [%d] %r" % (j, b[p + 2:p + 2 + n].decode("cp1252")))
                p += 2 + n
        pos += e[6]
    return "\n".join(lineas) + "\n"


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "dump":
        sys.stdout.write(dump(sys.argv[2]))
    else:
        sys.stderr.write(__doc__)
        sys.exit(2)
