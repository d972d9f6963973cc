#!/usr/bin/python3
"""Independent model of the JPEG encoder's sampling and quantisation.

Makes the fixture picture tests/data/raster/muestra.ppm (20 x 12, a few
gradients and hard edges) and, from it, the quantised DCT coefficients that
the encoder must produce at quality 75 with the default sampling (Y 2 x 2,
Cb and Cr 1 x 1): tests/data/raster/coeficientes.txt, one block per line:
component, block row, block column, then the 64 coefficients in natural order
(vertical frequency v = 0..7, each with horizontal frequency u = 0..7).

Written from the description of the encoder, with NumPy's own arithmetic:
  - a subsampled component is computed from the picture stretched to its
    drawn size by area averaging (here exact 2 x 2 means), rounded to bytes;
  - every component is padded to whole blocks by repeating its last column,
    then its last row;
  - samples: Y = 0.299 R + 0.587 G + 0.114 B - 128,
    Cb = -0.16874 R - 0.33126 G + 0.5 B, Cr = 0.5 R - 0.41869 G - 0.08131 B;
  - the DCT of T.81 A.3.3 by its defining sum (not a fast transform);
  - quantisers from the Annex K tables scaled by the quality (halves to even),
    coefficients divided by them and rounded halves to even.
"""
import os
import numpy as np

AQUI = os.path.dirname(os.path.abspath(__file__))
DATOS = os.path.join(AQUI, "..", "data", "raster")

K1 = np.array([
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]).reshape(8, 8)
K2 = np.full((8, 8), 99)
K2[:4, :4] = [[17, 18, 24, 47], [18, 21, 26, 66], [24, 26, 56, 99], [47, 66, 99, 99]]

ANCHO, ALTO, CALIDAD = 20, 12, 75


def picture():
    y, x = np.mgrid[0:ALTO, 0:ANCHO]
    r = (x * 12 + y * 5) % 256
    g = np.where(x < 11, 30, 220) + y * 2
    b = np.where((x + y) % 7 < 3, 250, 10)
    return np.stack([r, g, b], axis=-1).astype(np.uint8)


def quantisers(base, q):
    scale = 200 - 2 * q if q >= 50 else np.round(5000 / q)
    return np.clip(np.round((base * scale + 50) / 100), 1, 255)


def stretch(rgb, w, h):
    """Area averaging to w x h for whole ratios."""
    fy, fx = rgb.shape[0] // h, rgb.shape[1] // w
    m = rgb.astype(np.float64).reshape(h, fy, w, fx, 3).mean(axis=(1, 3))
    return np.floor(m + 0.5)


def pad(plane):
    h, w = plane.shape
    ph, pw = -(-h // 8) * 8, -(-w // 8) * 8
    return np.pad(plane, ((0, ph - h), (0, pw - w)), mode="edge")


def samples(rgb, which):
    r, g, b = (rgb[..., k].astype(np.float64) for k in range(3))
    if which == 0:
        return 0.299 * r + 0.587 * g + 0.114 * b - 128
    if which == 1:
        return -0.16874 * r - 0.33126 * g + 0.5 * b
    return 0.5 * r - 0.41869 * g - 0.08131 * b


def dct(block):
    k = np.arange(8)
    c = np.where(k == 0, 1 / np.sqrt(2), 1.0)
    basis = np.cos((2 * k[None, :] + 1) * k[:, None] * np.pi / 16)  # [freq, pos]
    # F(v, u) = 1/4 C(u) C(v) sum_y sum_x s(y, x) cos(..v..y) cos(..u..x)
    return 0.25 * np.outer(c, c) * (basis @ block @ basis.T)


def main():
    rgb = picture()
    os.makedirs(DATOS, exist_ok=True)
    with open(os.path.join(DATOS, "muestra.ppm"), "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (ANCHO, ALTO))
        f.write(rgb.tobytes())
    planes = [pad(samples(rgb, 0))]
    small = stretch(rgb, ANCHO // 2, ALTO // 2)
    planes += [pad(samples(small, 1)), pad(samples(small, 2))]
    tables = [quantisers(K1, CALIDAD), quantisers(K2, CALIDAD), quantisers(K2, CALIDAD)]
    lines = []
    for comp, plane in enumerate(planes):
        for by in range(plane.shape[0] // 8):
            for bx in range(plane.shape[1] // 8):
                block = plane[8 * by:8 * by + 8, 8 * bx:8 * bx + 8]
                coef = np.round(dct(block) / tables[comp]).astype(int)
                lines.append("%d %d %d %s" % (comp, by, bx, " ".join(str(v) for v in coef.flatten())))
    with open(os.path.join(DATOS, "coeficientes.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
