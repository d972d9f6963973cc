#include "raster/cJpeg.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// The marker writer's methods (jpegint.h, installed with libjpeg's headers)
// let the Huffman tables of every scan go out before the first one.
#define JPEG_INTERNALS
#include <jpeglib.h>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"
#include "raster/Estiramiento.h"
#include "raster/cImage.h"

namespace {
// T.81 Annex K, Tables K.1 (luminance) and K.2 (chrominance), rows of
// vertical frequency 0 to 7, each of horizontal frequency 0 to 7.
constexpr std::uint16_t BaseLuminancia[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  //
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,  //
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,  //
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::uint16_t BaseCrominancia[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,  //
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Zig-zag position of the coefficient at index v × 8 + u (T.81 Figure A.6):
// the anti-diagonals walked alternately, starting (0, 0), (1, 0), (0, 1).
std::array<int, 64> TablaZigZag() {
    std::array<int, 64> zz{};
    int u = 0, v = 0;
    for (int z = 0; z < 64; ++z) {
        zz[static_cast<std::size_t>(v * 8 + u)] = z;
        if ((u + v) % 2 == 0) {  // upward: u grows, v falls
            if (v == 0 && u < 7) ++u;
            else if (u == 7) ++v;
            else ++u, --v;
        } else {
            if (u == 0 && v < 7) ++v;
            else if (v == 7) ++u;
            else --u, ++v;
        }
    }
    return zz;
}
const std::array<int, 64> ZigZag = TablaZigZag();

[[noreturn]] void ErrorPropio(const char* texto) { throw ErrorSistema(1, texto); }
[[noreturn]] void ErrorSubindice() { throw ErrorSistema(9, "El subíndice está fuera del intervalo"); }
[[noreturn]] void ErrorArchivo() { throw ErrorSistema(75, "Error de acceso a la ruta o el archivo"); }

std::int64_t Techo(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }
std::int64_t A8(std::int64_t a) { return Techo(a, 8) * 8; }

// Colour conversion of the JFIF equations in fixed point (16 fraction bits),
// rounded to the nearest sample; Cb and Cr are centred on 128 and rounded
// down at an exact half so that they never pass 255.
constexpr std::int32_t Fijo(double x) { return static_cast<std::int32_t>(x * 65536.0 + (x < 0 ? -0.5 : 0.5)); }
constexpr std::int32_t Medio = 1 << 15;
constexpr std::int32_t Centro = (128 << 16) + Medio - 1;
struct Conversion {
    std::int32_t r, g, b, suma;
};
constexpr Conversion Conversiones[3] = {
    {Fijo(0.299), Fijo(0.587), Fijo(0.114), Medio},
    {-Fijo(0.16874), -Fijo(0.33126), Fijo(0.5), Centro},
    {Fijo(0.5), -Fijo(0.41869), -Fijo(0.08131), Centro},
};

// One row of samples of several components (0 Y or grey, 1 Cb, 2 Cr) from
// the same three-byte pixels.
void Convierte(const std::uint8_t* __restrict bgr, int n, const int* componentes, std::uint8_t* const* destinos,
               int cuantos) {
    for (int c = 0; c < cuantos; ++c) {
        const Conversion k = Conversiones[componentes[c]];
        std::uint8_t* __restrict d = destinos[c];
        for (int i = 0; i < n; ++i) {
            const std::int32_t v = (k.r * bgr[3 * i + 2] + k.g * bgr[3 * i + 1] + k.b * bgr[3 * i] + k.suma) >> 16;
            d[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
}

// What libjpeg needs to code the samples; plain data, so that nothing with
// a destructor lives where its error handler jumps.
struct Trabajo {
    int ancho, alto, componentes;
    int h[3], v[3], tabla[3];
    unsigned int cuant[2][64];  // natural order
    int escaneos;
    jpeg_scan_info guion[3];
    // Per component, the row addresses that libjpeg asks for, one iMCU row
    // (v × 8 rows) after another.
    JSAMPROW* filas[3];
    const unsigned char* comentario;
    unsigned int largoComentario;
    char mensaje[JMSG_LENGTH_MAX];
    // Several scans: the first coding held in memory (libjpeg's malloc), the
    // libjpeg objects made so far (bits 1, 2, 4), the symbol counts and the
    // Huffman tables made from them, DC 0, AC 0, DC 1, AC 1.
    unsigned char* memoria;
    unsigned long largoMemoria;
    int creados;
    long cuentas[4][257];
    UINT8 bits[4][17];
    UINT8 simbolos[4][256];
    int tablasEscritas;
    void (*cabeceraEscaneo)(j_compress_ptr);
};

// libjpeg's output handed in pieces to the file being written; a piece that
// cannot be written marks the write as failed (the rest is dropped).
struct Destino {
    jpeg_destination_mgr base;
    EscrituraArchivo* escritura;
    JOCTET* memoria;
    std::size_t tamaño;
    bool fallo;
};

void IniciaDestino(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destino*>(cinfo->dest);
    d->base.next_output_byte = d->memoria;
    d->base.free_in_buffer = d->tamaño;
}

void Vuelca(Destino* d, std::size_t n) {
    if (n > 0 && !d->fallo && !d->escritura->Escribe(d->memoria, n)) d->fallo = true;
    d->base.next_output_byte = d->memoria;
    d->base.free_in_buffer = d->tamaño;
}

boolean VaciaDestino(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destino*>(cinfo->dest);
    Vuelca(d, d->tamaño);
    return TRUE;
}

void TerminaDestino(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destino*>(cinfo->dest);
    Vuelca(d, d->tamaño - d->base.free_in_buffer);
}

struct ErrorLibjpeg {
    jpeg_error_mgr base;
    std::jmp_buf salto;
};

void SalidaError(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<ErrorLibjpeg*>(cinfo->err);
    std::longjmp(e->salto, 1);
}

void SinAvisos(j_common_ptr, int) {}

// The coder's set-up of the samples, tables and scans.
void Prepara(jpeg_compress_struct& cinfo, const Trabajo& t) {
    cinfo.image_width = static_cast<JDIMENSION>(t.ancho);
    cinfo.image_height = static_cast<JDIMENSION>(t.alto);
    cinfo.input_components = t.componentes;
    cinfo.in_color_space = t.componentes == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
    jpeg_set_defaults(&cinfo);
    // JFIF 1.01, no units, aspect 1:1.
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1, cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 0, cinfo.X_density = 1, cinfo.Y_density = 1;
    jpeg_add_quant_table(&cinfo, 0, t.cuant[0], 100, TRUE);
    jpeg_add_quant_table(&cinfo, 1, t.cuant[1], 100, TRUE);
    for (int c = 0; c < t.componentes; ++c) {
        jpeg_component_info& ci = cinfo.comp_info[c];
        ci.component_id = c + 1;
        ci.h_samp_factor = t.h[c], ci.v_samp_factor = t.v[c];
        ci.quant_tbl_no = ci.dc_tbl_no = ci.ac_tbl_no = t.tabla[c];
    }
    cinfo.raw_data_in = TRUE;
    cinfo.dct_method = JDCT_FLOAT;
    cinfo.scan_info = t.guion;
    cinfo.num_scans = t.escaneos;
}

void Comentarios(jpeg_compress_struct& cinfo, const Trabajo& t) {
    if (t.largoComentario > 0) jpeg_write_marker(&cinfo, JPEG_COM, t.comentario, t.largoComentario);
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(" "), 1);
}

void EscribeMuestras(jpeg_compress_struct& cinfo, const Trabajo& t) {
    const int vmax = cinfo.max_v_samp_factor;
    const JDIMENSION lineas = static_cast<JDIMENSION>(vmax * DCTSIZE);
    JSAMPARRAY planos[3];
    for (JDIMENSION fila = 0; cinfo.next_scanline < cinfo.image_height; ++fila) {
        for (int c = 0; c < t.componentes; ++c) planos[c] = t.filas[c] + fila * static_cast<JDIMENSION>(t.v[c] * 8);
        jpeg_write_raw_data(&cinfo, planos, lineas);
    }
}

// Number of bits of a magnitude (the size category of T.81 F.1.2).
int Categoria(int v) {
    unsigned int m = static_cast<unsigned int>(v < 0 ? -v : v);
    int n = 0;
    for (; m; m >>= 1) ++n;
    return n;
}

// The natural index of the coefficient at each zig-zag position.
std::array<int, 64> TablaNatural() {
    std::array<int, 64> n{};
    for (int i = 0; i < 64; ++i) n[static_cast<std::size_t>(ZigZag[static_cast<std::size_t>(i)])] = i;
    return n;
}
const std::array<int, 64> Natural = TablaNatural();

// Counts the symbols of one block: its DC size category against the
// predictor, then the run/size symbols of its AC coefficients in zig-zag
// order, F0 for each sixteen zeros before a non-zero one and 00 for a block
// that ends in zeros.
void CuentaBloque(const JCOEF* b, int& predictor, long* dc, long* ac) {
    ++dc[Categoria(b[0] - predictor)];
    predictor = b[0];
    int ceros = 0;
    for (int k = 1; k < 64; ++k) {
        const int c = b[Natural[static_cast<std::size_t>(k)]];
        if (c == 0) {
            ++ceros;
            continue;
        }
        for (; ceros > 15; ceros -= 16) ++ac[0xF0];
        ++ac[ceros * 16 + Categoria(c)];
        ceros = 0;
    }
    if (ceros > 0) ++ac[0];
}

// The symbol counts of every scan, each table's over every component that
// uses it. Interleaved scans walk their MCUs, where a block beyond the
// component's array is a padding block (DC difference 0 and an end of
// block); a scan of one component walks its blocks in raster order.
void CuentaSimbolos(jpeg_decompress_struct& d, jvirt_barray_ptr* coeficientes, Trabajo& t) {
    for (auto& c : t.cuentas)
        for (long& n : c) n = 0;
    const int mx = static_cast<int>(Techo(t.ancho, 8 * d.max_h_samp_factor));
    const int my = static_cast<int>(Techo(t.alto, 8 * d.max_v_samp_factor));
    auto fila = [&](int c, int by) {
        return (*d.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&d), coeficientes[c],
                                            static_cast<JDIMENSION>(by), 1, FALSE)[0];
    };
    for (int e = 0; e < t.escaneos; ++e) {
        const jpeg_scan_info& s = t.guion[e];
        int predictor[3] = {0, 0, 0};
        if (s.comps_in_scan == 1) {
            const int c = s.component_index[0];
            const jpeg_component_info& ci = d.comp_info[c];
            long* dc = t.cuentas[2 * t.tabla[c]];
            long* ac = t.cuentas[2 * t.tabla[c] + 1];
            for (JDIMENSION by = 0; by < ci.height_in_blocks; ++by) {
                JBLOCKROW bloques = fila(c, static_cast<int>(by));
                for (JDIMENSION bx = 0; bx < ci.width_in_blocks; ++bx) CuentaBloque(bloques[bx], predictor[0], dc, ac);
            }
            continue;
        }
        for (int mcuY = 0; mcuY < my; ++mcuY)
            for (int mcuX = 0; mcuX < mx; ++mcuX)
                for (int k = 0; k < s.comps_in_scan; ++k) {
                    const int c = s.component_index[k];
                    const jpeg_component_info& ci = d.comp_info[c];
                    long* dc = t.cuentas[2 * t.tabla[c]];
                    long* ac = t.cuentas[2 * t.tabla[c] + 1];
                    for (int r = 0; r < t.v[c]; ++r) {
                        const int by = mcuY * t.v[c] + r;
                        JBLOCKROW bloques = by < static_cast<int>(ci.height_in_blocks) ? fila(c, by) : nullptr;
                        for (int h = 0; h < t.h[c]; ++h) {
                            const int bx = mcuX * t.h[c] + h;
                            if (bloques && bx < static_cast<int>(ci.width_in_blocks)) {
                                CuentaBloque(bloques[bx], predictor[k], dc, ac);
                            } else {
                                ++dc[0];
                                ++ac[0];
                            }
                        }
                    }
                }
    }
}

// The Huffman table of the counts (T.81 Annex K.2): code sizes by joining
// the two least frequent branches (the larger symbol first among equal
// counts), a reserved symbol so that no code is all 1-bits, lengths cut to
// 16 bits. The counts are used up. False when no symbol was counted.
bool HazTabla(long* cuentas, UINT8* bits, UINT8* simbolos) {
    int tamaño[257], siguiente[257];
    for (int i = 0; i < 257; ++i) tamaño[i] = 0, siguiente[i] = -1;
    cuentas[256] = 1;
    for (;;) {
        int c1 = -1, c2 = -1;
        for (int i = 0; i < 257; ++i)
            if (cuentas[i] && (c1 < 0 || cuentas[i] <= cuentas[c1])) c1 = i;
        for (int i = 0; i < 257; ++i)
            if (cuentas[i] && i != c1 && (c2 < 0 || cuentas[i] <= cuentas[c2])) c2 = i;
        if (c2 < 0) break;
        cuentas[c1] += cuentas[c2];
        cuentas[c2] = 0;
        for (++tamaño[c1]; siguiente[c1] >= 0; ++tamaño[c1]) c1 = siguiente[c1];
        siguiente[c1] = c2;
        for (++tamaño[c2]; siguiente[c2] >= 0; ++tamaño[c2]) c2 = siguiente[c2];
    }
    for (int i = 0; i < 257; ++i) cuentas[i] = 0;
    int porTamaño[258] = {};
    int mayor = 0;
    for (int i = 0; i < 257; ++i)
        if (tamaño[i]) ++porTamaño[tamaño[i]], mayor = std::max(mayor, tamaño[i]);
    if (mayor == 0) return false;
    for (int i = mayor; i > 16; --i)
        while (porTamaño[i] > 0) {
            int j = i - 2;
            while (porTamaño[j] == 0) --j;
            porTamaño[i] -= 2;
            ++porTamaño[i - 1];
            porTamaño[j + 1] += 2;
            --porTamaño[j];
        }
    int i = std::min(mayor, 16);
    while (porTamaño[i] == 0) --i;
    --porTamaño[i];
    int total = 0;
    bits[0] = 0;
    for (int l = 1; l <= 16; ++l) total += bits[l] = static_cast<UINT8>(porTamaño[l]);
    if (total == 0) return false;
    int p = 0;
    for (int l = 1; l <= mayor; ++l)
        for (int s = 0; s < 256; ++s)
            if (tamaño[s] == l) simbolos[p++] = static_cast<UINT8>(s);
    return true;
}

// The scan header with every Huffman table written before the first scan,
// in the order DC 0, AC 0, DC 1, AC 1, each in a segment of its own.
void CabeceraEscaneo(j_compress_ptr cinfo) {
    auto* t = static_cast<Trabajo*>(cinfo->client_data);
    if (!t->tablasEscritas) {
        t->tablasEscritas = 1;
        for (int slot = 0; slot < 2; ++slot)
            for (int ac = 0; ac < 2; ++ac) {
                JHUFF_TBL* tabla = ac ? cinfo->ac_huff_tbl_ptrs[slot] : cinfo->dc_huff_tbl_ptrs[slot];
                if (!tabla || tabla->sent_table) continue;
                int n = 0;
                for (int l = 1; l <= 16; ++l) n += tabla->bits[l];
                (*cinfo->marker->write_marker_header)(cinfo, 0xC4, static_cast<unsigned int>(17 + n));
                (*cinfo->marker->write_marker_byte)(cinfo, ac * 16 + slot);
                for (int l = 1; l <= 16; ++l) (*cinfo->marker->write_marker_byte)(cinfo, tabla->bits[l]);
                for (int k = 0; k < n; ++k) (*cinfo->marker->write_marker_byte)(cinfo, tabla->huffval[k]);
                tabla->sent_table = TRUE;
            }
    }
    t->cabeceraEscaneo(cinfo);
}

// Codes the samples into the destination. False, with libjpeg's message,
// when it refused.
//
// One scan: libjpeg makes the Huffman tables from the scan's own counts,
// which are every component's. Several scans: libjpeg would make them anew
// for each scan from that scan's counts and write them before it; here the
// samples are coded once into memory, the quantised coefficients read back,
// the symbols of all scans counted per table, and the coefficients coded
// again with those tables, all written before the first scan.
bool CodificaLibjpeg(Trabajo& t, Destino& destino) {
    jpeg_compress_struct cinfo, definitiva;
    jpeg_decompress_struct lectura;
    ErrorLibjpeg error;
    cinfo.err = jpeg_std_error(&error.base);
    lectura.err = definitiva.err = cinfo.err;
    error.base.error_exit = SalidaError;
    error.base.emit_message = SinAvisos;
    t.memoria = nullptr, t.largoMemoria = 0, t.creados = 0;
    if (setjmp(error.salto)) {
        (*error.base.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), t.mensaje);
        if (t.creados & 4) jpeg_destroy_compress(&definitiva);
        if (t.creados & 2) jpeg_destroy_decompress(&lectura);
        if (t.creados & 1) jpeg_destroy_compress(&cinfo);
        std::free(t.memoria);
        return false;
    }
    jpeg_create_compress(&cinfo);
    t.creados |= 1;
    const bool variosEscaneos = t.escaneos > 1;
    if (variosEscaneos) {
        jpeg_mem_dest(&cinfo, &t.memoria, &t.largoMemoria);
    } else {
        destino.base.init_destination = IniciaDestino;
        destino.base.empty_output_buffer = VaciaDestino;
        destino.base.term_destination = TerminaDestino;
        cinfo.dest = &destino.base;
    }
    Prepara(cinfo, t);
    cinfo.optimize_coding = variosEscaneos ? FALSE : TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    if (!variosEscaneos) Comentarios(cinfo, t);
    EscribeMuestras(cinfo, t);
    jpeg_finish_compress(&cinfo);
    if (!variosEscaneos) {
        jpeg_destroy_compress(&cinfo);
        return true;
    }

    jpeg_create_decompress(&lectura);
    t.creados |= 2;
    jpeg_mem_src(&lectura, t.memoria, t.largoMemoria);
    jpeg_read_header(&lectura, TRUE);
    jvirt_barray_ptr* coeficientes = jpeg_read_coefficients(&lectura);
    CuentaSimbolos(lectura, coeficientes, t);
    for (int k = 0; k < 4; ++k)
        if (!HazTabla(t.cuentas[k], t.bits[k], t.simbolos[k])) {
            std::snprintf(t.mensaje, sizeof t.mensaje, "Bad Huffman Table");
            jpeg_destroy_decompress(&lectura);
            jpeg_destroy_compress(&cinfo);
            std::free(t.memoria);
            return false;
        }

    jpeg_create_compress(&definitiva);
    t.creados |= 4;
    destino.base.init_destination = IniciaDestino;
    destino.base.empty_output_buffer = VaciaDestino;
    destino.base.term_destination = TerminaDestino;
    definitiva.dest = &destino.base;
    jpeg_copy_critical_parameters(&lectura, &definitiva);
    definitiva.write_JFIF_header = TRUE;
    definitiva.JFIF_major_version = 1, definitiva.JFIF_minor_version = 1;
    definitiva.density_unit = 0, definitiva.X_density = 1, definitiva.Y_density = 1;
    for (int c = 0; c < t.componentes; ++c) definitiva.comp_info[c].dc_tbl_no = definitiva.comp_info[c].ac_tbl_no = t.tabla[c];
    for (int k = 0; k < 4; ++k) {
        JHUFF_TBL*& tabla = k % 2 ? definitiva.ac_huff_tbl_ptrs[k / 2] : definitiva.dc_huff_tbl_ptrs[k / 2];
        if (!tabla) tabla = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(&definitiva));
        std::memcpy(tabla->bits, t.bits[k], sizeof tabla->bits);
        std::memcpy(tabla->huffval, t.simbolos[k], sizeof tabla->huffval);
    }
    definitiva.optimize_coding = FALSE;
    definitiva.scan_info = t.guion;
    definitiva.num_scans = t.escaneos;
    jpeg_write_coefficients(&definitiva, coeficientes);
    Comentarios(definitiva, t);
    t.tablasEscritas = 0;
    t.cabeceraEscaneo = definitiva.marker->write_scan_header;
    definitiva.client_data = &t;
    definitiva.marker->write_scan_header = CabeceraEscaneo;
    jpeg_finish_compress(&definitiva);
    jpeg_destroy_compress(&definitiva);
    jpeg_destroy_decompress(&lectura);
    jpeg_destroy_compress(&cinfo);
    std::free(t.memoria);
    return true;
}
}  // namespace

cJpeg::cJpeg() {
    SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
    Quality(75);
}

void cJpeg::Quality(std::int32_t Quality) {
    if (Quality < 1 || Quality > 100) return;
    calidad_ = Quality;
    const double escala = Quality >= 50 ? 200.0 - 2.0 * Quality : std::nearbyint(5000.0 / Quality);
    const std::uint16_t* bases[2] = {BaseLuminancia, BaseCrominancia};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 64; ++i) {
            const double q = std::nearbyint((bases[s][i] * escala + 50.0) / 100.0);
            cuant_[static_cast<std::size_t>(s)][static_cast<std::size_t>(ZigZag[static_cast<std::size_t>(i)])] =
                static_cast<std::uint16_t>(std::clamp(q, 1.0, 255.0));
        }
}

void cJpeg::SetSamplingFrequencies(std::int32_t H1, std::int32_t V1, std::int32_t H2, std::int32_t V2,
                                   std::int32_t H3, std::int32_t V3) {
    auto valido = [](std::int32_t f) { return f >= 1 && f <= 4; };
    if (!valido(H1) || !valido(V1)) ErrorPropio("Invalid Sampling Value");
    const bool gris = H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0;
    if (!gris)
        for (std::int32_t f : {H2, V2, H3, V3})
            if (!valido(f)) ErrorPropio("Invalid Sampling Value");
    componentes_.clear();
    if (gris) {
        componentes_.push_back({});
    } else {
        const std::int32_t h[3] = {H1, H2, H3}, v[3] = {V1, V2, V3};
        for (int i = 0; i < 3; ++i) {
            Componente c;
            c.Hi = h[i], c.Vi = v[i], c.Tqi = i == 0 ? 0 : 1;
            componentes_.push_back(c);
        }
    }
    hmax_ = vmax_ = 1;
    for (const Componente& c : componentes_) hmax_ = std::max(hmax_, c.Hi), vmax_ = std::max(vmax_, c.Vi);
}

void cJpeg::Comment(const std::string& texto) {
    if (LongitudCaracteres(texto) > 65533) ErrorPropio("Illegal Comment Length");
    comentario_ = texto;
}

std::int32_t cJpeg::SampleHDC(const cImage* hDC, std::int32_t Width, std::int32_t Height, std::int32_t SrcLeft,
                              std::int32_t SrcTop) {
    precision_ = 8;
    alto_ = Height, ancho_ = Width;
    if (!hDC || Width < 1 || Height < 1) return 1;
    // The rounded sides and the 24-bit bitmap of the rounded rectangle must
    // fit in 32 bits, as the sampling bitmap would.
    const std::int64_t max32 = std::numeric_limits<std::int32_t>::max();
    const std::int64_t w8 = A8(Width), h8 = A8(Height);
    if (w8 > max32 || h8 > max32 || cImage::BytesPorFila(w8, 24) < 0 || cImage::BytesPorFila(w8, 24) * h8 > max32)
        LanzaDesbordamiento();

    // The new samples replace the old ones only when all were made.
    std::vector<Componente> nuevos;
    for (const Componente& c : componentes_) {
        Componente n;
        n.Hi = c.Hi, n.Vi = c.Vi, n.Tqi = c.Tqi;
        nuevos.push_back(n);
    }
    try {
        Muestrea(nuevos, *hDC, Width, Height, SrcLeft, SrcTop);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    componentes_ = std::move(nuevos);
    cuantMuestras_ = cuant_;
    return 0;
}

void cJpeg::Muestrea(std::vector<Componente>& componentes, const cImage& hDC, std::int32_t Width,
                     std::int32_t Height, std::int32_t SrcLeft, std::int32_t SrcTop) const {
    // Sizes of every component: drawn (cw × ch) and padded to whole blocks.
    for (std::size_t i = 0; i < componentes.size(); ++i) {
        Componente& c = componentes[i];
        c.Ci = static_cast<std::int32_t>(i) + 1;
        const std::int64_t cw = Techo(static_cast<std::int64_t>(Width) * c.Hi, hmax_);
        const std::int64_t ch = Techo(static_cast<std::int64_t>(Height) * c.Vi, vmax_);
        c.cw = static_cast<std::int32_t>(cw), c.ch = static_cast<std::int32_t>(ch);
        c.pw = static_cast<std::int32_t>(A8(cw)), c.ph = static_cast<std::int32_t>(A8(ch));
        c.muestras.assign(static_cast<std::size_t>(c.pw) * static_cast<std::size_t>(c.ph), 0);
    }
    auto fila = [](Componente& c, std::int32_t y) { return c.muestras.data() + static_cast<std::size_t>(y) * c.pw; };

    // Components at full size read the rectangle row by row, all together.
    int enteras[3], cuantas = 0;
    for (std::size_t i = 0; i < componentes.size(); ++i)
        if (componentes[i].cw == Width && componentes[i].ch == Height) enteras[cuantas++] = static_cast<int>(i);
    std::vector<std::uint8_t> pixeles(static_cast<std::size_t>(Width) * 3);
    if (cuantas > 0) {
        std::uint8_t* destinos[3];
        for (std::int32_t y = 0; y < Height; ++y) {
            hDC.LeeRectangulo(SrcLeft, SrcTop + y, Width, 1, pixeles.data(), 0);
            for (int k = 0; k < cuantas; ++k) destinos[k] = fila(componentes[static_cast<std::size_t>(enteras[k])], y);
            Convierte(pixeles.data(), Width, enteras, destinos, cuantas);
        }
    }
    // The others from the rectangle stretched to their drawn size with area
    // averaging, stretched again only when that size changes.
    std::vector<std::uint8_t> fuente, estirada;
    std::int32_t cwAnterior = -1, chAnterior = -1;
    for (std::size_t i = 0; i < componentes.size(); ++i) {
        Componente& c = componentes[i];
        if (c.cw == Width && c.ch == Height) continue;
        if (fuente.empty()) {
            fuente.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 3);
            hDC.LeeRectangulo(SrcLeft, SrcTop, Width, Height, fuente.data(), static_cast<std::ptrdiff_t>(Width) * 3);
        }
        if (c.cw != cwAnterior || c.ch != chAnterior) {
            estirada.assign(static_cast<std::size_t>(c.cw) * static_cast<std::size_t>(c.ch) * 3, 0);
            EstiraPromedio(fuente.data(), static_cast<std::ptrdiff_t>(Width) * 3, Width, Height, estirada.data(),
                           static_cast<std::ptrdiff_t>(c.cw) * 3, c.cw, c.ch);
            cwAnterior = c.cw, chAnterior = c.ch;
        }
        const int tipo[1] = {static_cast<int>(i)};
        for (std::int32_t y = 0; y < c.ch; ++y) {
            std::uint8_t* destino[1] = {fila(c, y)};
            Convierte(estirada.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.cw) * 3, c.cw, tipo,
                      destino, 1);
        }
    }
    // Padding: the last drawn column repeats to the right, then the last
    // drawn row downward.
    for (Componente& c : componentes) {
        for (std::int32_t y = 0; y < c.ch; ++y) std::fill(fila(c, y) + c.cw, fila(c, y) + c.pw, fila(c, y)[c.cw - 1]);
        for (std::int32_t y = c.ch; y < c.ph; ++y) std::copy_n(fila(c, c.ch - 1), c.pw, fila(c, y));
    }
}

void cJpeg::Codifica(const std::string& FileName) const {
    for (const Componente& c : componentes_)
        if (c.muestras.empty()) ErrorSubindice();
    // The frame header holds sides up to 65535; the coder takes up to
    // JPEG_MAX_DIMENSION (65500).
    if (alto_ > JPEG_MAX_DIMENSION || ancho_ > JPEG_MAX_DIMENSION) LanzaDesbordamiento();
    std::string comentario;
    for (char32_t car : DecodificaUtf8(comentario_)) {
        const int codigo = CodigoAnsi(car);
        if (codigo < 0) LanzaDesbordamiento();
        comentario.push_back(static_cast<char>(codigo));
    }

    Trabajo t{};
    t.ancho = ancho_, t.alto = alto_;
    t.componentes = static_cast<int>(componentes_.size());
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 64; ++i)
            t.cuant[s][i] = cuantMuestras_[static_cast<std::size_t>(s)][static_cast<std::size_t>(ZigZag[i])];
    // Rows that libjpeg asks for beyond a component's padded height (its
    // last iMCU row may reach past them) repeat the last row; it codes
    // none of them.
    const int filasMCU = static_cast<int>(Techo(alto_, 8 * vmax_));
    std::vector<std::vector<JSAMPROW>> filas(componentes_.size());
    for (std::size_t i = 0; i < componentes_.size(); ++i) {
        const Componente& c = componentes_[i];
        t.h[i] = c.Hi, t.v[i] = c.Vi, t.tabla[i] = c.Tqi;
        filas[i].resize(static_cast<std::size_t>(filasMCU) * static_cast<std::size_t>(c.Vi) * 8);
        for (std::size_t f = 0; f < filas[i].size(); ++f)
            filas[i][f] = const_cast<JSAMPROW>(c.muestras.data()) +
                          std::min<std::size_t>(f, static_cast<std::size_t>(c.ph) - 1) * static_cast<std::size_t>(c.pw);
        t.filas[i] = filas[i].data();
    }
    // Scans: components in order, a group ending before the component that
    // brings its blocks per MCU to 11 or more (alone when it is the first),
    // or after its third component.
    for (int i = 0; i < t.componentes;) {
        jpeg_scan_info& s = t.guion[t.escaneos++];
        s.comps_in_scan = 0;
        int suma = 0;
        while (i < t.componentes && s.comps_in_scan < 3) {
            const int bloques = t.componentes == 1 ? 1 : t.h[i] * t.v[i];
            if (suma + bloques >= 11 && s.comps_in_scan > 0) break;
            s.component_index[s.comps_in_scan++] = i++;
            suma += bloques;
            if (suma >= 11) break;
        }
        s.Ss = 0, s.Se = 63, s.Ah = 0, s.Al = 0;
    }
    t.comentario = reinterpret_cast<const unsigned char*>(comentario.data());
    t.largoComentario = static_cast<unsigned int>(comentario.size());

    // The file is written beside its place as it is coded and put in place
    // only when whole; an error abandons it.
    const std::unique_ptr<EscrituraArchivo> escritura = archivos().AbreEscritura(FileName);
    if (!escritura) ErrorArchivo();
    std::vector<JOCTET> memoria(64 * 1024);
    Destino destino{};
    destino.escritura = escritura.get();
    destino.memoria = memoria.data();
    destino.tamaño = memoria.size();
    if (!CodificaLibjpeg(t, destino)) throw ErrorSistema(1, t.mensaje);
    if (destino.fallo || !escritura->Confirma()) ErrorArchivo();
}

std::int32_t cJpeg::SaveFile(const std::string& FileName) {
    if (FileName.empty()) return 1;
    const EstadoEntrada e = archivos().Estado(FileName, false);
    if (e.Existe() && !e.EsCarpeta()) return 2;
    Codifica(FileName);
    return 0;
}
