#!/usr/bin/python3
"""Walks the markers of a JPEG file and prints one line per segment.

Written from T.81 Annex B alone. Lines:
  SOI | EOI
  APP0 <length> <payload hex>
  COM <length> <payload hex>
  DQT <length> <Pq/Tq hex> ...            (one per table in the segment)
  SOF<n> <length> P=<p> Y=<h> X=<w> <Ci:HiVi:Tqi> ...
  DHT <length> <Tc/Th hex> ...            (one per table in the segment)
  SOS <length> <Cs:TdTa> ... Ss=<> Se=<> AhAl=<>
The entropy-coded data after an SOS is skipped (FF 00 and RSTn within it).
Exits with 1 and a message on anything malformed.
"""
import sys


def falla(texto):
    print("ERROR " + texto)
    sys.exit(1)


def camina(datos):
    lineas = []
    i = 0
    if datos[:2] != b"\xff\xd8":
        falla("no SOI")
    lineas.append("SOI")
    i = 2
    while i < len(datos):
        if datos[i] != 0xFF:
            falla("no marker at %d" % i)
        marcador = datos[i + 1]
        i += 2
        if marcador == 0xD9:
            lineas.append("EOI")
            if i != len(datos):
                falla("bytes after EOI")
            return lineas
        if i + 2 > len(datos):
            falla("truncated length")
        largo = (datos[i] << 8) | datos[i + 1]
        cuerpo = datos[i + 2:i + largo]
        if len(cuerpo) != largo - 2:
            falla("truncated segment")
        i += largo
        if marcador == 0xE0:
            lineas.append("APP0 %d %s" % (largo, cuerpo.hex()))
        elif marcador == 0xFE:
            lineas.append("COM %d %s" % (largo, cuerpo.hex()))
        elif marcador == 0xDB:
            j, tablas = 0, []
            while j < len(cuerpo):
                pq = cuerpo[j] >> 4
                tablas.append("%02x" % cuerpo[j])
                j += 1 + 64 * (2 if pq else 1)
            if j != len(cuerpo):
                falla("DQT length")
            lineas.append("DQT %d %s" % (largo, " ".join(tablas)))
        elif marcador in (0xC0, 0xC1, 0xC2):
            p, y, x, nf = cuerpo[0], (cuerpo[1] << 8) | cuerpo[2], (cuerpo[3] << 8) | cuerpo[4], cuerpo[5]
            comps = ["%d:%02x:%d" % (cuerpo[6 + 3 * k], cuerpo[7 + 3 * k], cuerpo[8 + 3 * k]) for k in range(nf)]
            if len(cuerpo) != 6 + 3 * nf:
                falla("SOF length")
            lineas.append("SOF%d %d P=%d Y=%d X=%d %s" % (marcador - 0xC0, largo, p, y, x, " ".join(comps)))
        elif marcador == 0xC4:
            j, tablas = 0, []
            while j < len(cuerpo):
                tablas.append("%02x" % cuerpo[j])
                n = sum(cuerpo[j + 1:j + 17])
                j += 17 + n
            if j != len(cuerpo):
                falla("DHT length")
            lineas.append("DHT %d %s" % (largo, " ".join(tablas)))
        elif marcador == 0xDA:
            ns = cuerpo[0]
            comps = ["%d:%02x" % (cuerpo[1 + 2 * k], cuerpo[2 + 2 * k]) for k in range(ns)]
            ss, se, a = cuerpo[1 + 2 * ns], cuerpo[2 + 2 * ns], cuerpo[3 + 2 * ns]
            lineas.append("SOS %d %s Ss=%d Se=%d AhAl=%02x" % (largo, " ".join(comps), ss, se, a))
            # Entropy-coded data: up to the next marker that is not 00 or RSTn.
            while i < len(datos):
                if datos[i] == 0xFF and i + 1 < len(datos) and datos[i + 1] != 0 and not 0xD0 <= datos[i + 1] <= 0xD7:
                    break
                i += 1
        else:
            lineas.append("M%02X %d" % (marcador, largo))
    falla("no EOI")


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        print("\n".join(camina(f.read())))
