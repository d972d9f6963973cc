/*
 * Cuts the drawing into a grid of sheets and writes one graphic file per sheet that holds
 * elements, plus a file list and an orthophoto list describing them. MallaCorte sets the grid from
 * the scale and the drawing's extent, the Lee functions check the user's answers, and NombrePlano
 * and NombreSeguro name each sheet. ListasSalida keeps the two lists in step. CortarPorPlanos
 * reads the source once to index elements by sheet, then merges each sheet's elements into its own
 * file, updating the progress bar between sheets.
 */
#include "mainwin/CortePlanos.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/ArchivoEnUso.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "lists/clReunion.h"
#include "core/documento/ImportaCodigos.h"
#include "platform/Archivos.h"

namespace Corte {

namespace {

// The number of steps of `paso` from `origen` that start at or before `maximo`.
double Pasos(double origen, double paso, double maximo) {
    // Example: origin 0, step 100, maximum 250 gives 3 (0, 100, 200); a maximum of exactly 200
    // also gives 3, since a step starting on it counts.
    if (!(maximo >= origen) || !(paso > 0)) return 0;
    double n = std::floor((maximo - origen) / paso) + 1;
    // The division may land one step off: the count follows the grid's own sums.
    while (n > 0 && origen + (n - 1) * paso > maximo) --n;
    while (origen + n * paso <= maximo) ++n;
    return n;
}

// The typed number as ValNum reads it (0 for anything else); a number too
// large for a double is no answer.
double Valor(const std::string& texto, bool& numero) {
    numero = false;
    // Infinity, NaN or an ErrorSistema from ValNum all leave numero false.
    try {
        const double v = defGeneral::ValNum(texto);
        numero = std::isfinite(v);
        return v;
    } catch (const ErrorSistema&) {
        return 0;
    }
}

// Rounded half to even into 16 bits, when it is within (minimo, maximo].
Respuesta Entero(const std::string& texto, double minimo, double maximo, bool conMaximo, std::int16_t& v) {
    if (defGeneral::QuitaBlancos(texto).empty()) return Respuesta::Fin;
    bool numero = false;
    const double x = Valor(texto, numero);
    // The lower bound is always exclusive; conMaximo makes the upper one inclusive.
    if (!numero || !(x > minimo) || (conMaximo ? !(x <= maximo) : !(x < maximo))) return Respuesta::Pitido;
    // Half to even under the default rounding mode: 27.5 and 28.5 both give 28.
    v = static_cast<std::int16_t>(std::nearbyint(x));
    return Respuesta::Acepta;
}

}  // namespace

Malla MallaCorte(double escala, double xmin, double ymin, double xmax, double ymax) {
    Malla m;
    m.Escala = escala;
    m.PasoX = escala;
    // Sheets are twice as wide as high: scale 500 gives 500 by 250.
    m.PasoY = escala / 2;
    if (!(escala > 0) || !std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) || !std::isfinite(ymax) ||
        xmax < xmin || ymax < ymin)
        return m;  // no extent: no sheet
    // The origin snaps down to a multiple of the step: xmin 1234 at step 500 gives 1000, and an
    // xmax of 2600 then gives 4 columns.
    m.Xp = std::floor(xmin / m.PasoX) * m.PasoX;
    m.Yp = std::floor(ymin / m.PasoY) * m.PasoY;
    m.Columnas = Pasos(m.Xp, m.PasoX, xmax);
    m.Filas = Pasos(m.Yp, m.PasoY, ymax);
    return m;
}

std::string AvisoDemasiadosPlanos(double planos) {
    return "El corte daría " + defGeneral::FormatoNumero(planos, 0, 0) + " planos. Elija una escala mayor.";
}

std::string NombrePlano(const Malla& m, std::int16_t huso, double x, double y, std::int32_t numero) {
    if (m.Escala == 500 || m.Escala == 1000) {
        std::string manzana, hoja;
        bool hay = false;
        try {
            // The lookup uses the sheet's centre, so it lands inside the sheet rather than on an
            // edge.
            hay = defGeneral::CuadriculaUTM(x + m.PasoX / 2, y + m.PasoY / 2, manzana, hoja,
                                            static_cast<std::int32_t>(m.Escala), huso, false);
        } catch (const ErrorSistema&) {
            hay = false;
        }
        // Without a sheet code every such sheet would take the same name.
        if (hay && !hoja.empty())
            return defGeneral::FormatoNumeroFijo(huso, 2, 0) + defGeneral::BandaLatitudUTM(y) + hoja;
    }
    return "Corte" + defGeneral::FormatoNumeroFijo(numero, 5, 0);
}

Respuesta LeeEscala(const std::string& texto, double& escala) {
    if (defGeneral::QuitaBlancos(texto).empty()) return Respuesta::Fin;
    bool numero = false;
    const double v = Valor(texto, numero);
    // Accepts 100 to 10,000,000; 500 and 1000 pass at once, and any other value returns Pregunta
    // with escala already set, for the PreguntaEscala question.
    if (!numero || !(v >= 100) || !(v <= 10000000)) return Respuesta::Pitido;
    escala = v;
    return v == 500 || v == 1000 ? Respuesta::Acepta : Respuesta::Pregunta;
}

std::string PreguntaEscala(double escala) {
    return "El valor de la Escala para el Corte es " + defGeneral::FormatoNumero(escala, 0, 2) +
           "\nNo es 500.00 ni tampoco 1000.00\n\n¿ Es el valor correcto ?";
}

// Strictly between 26.8 and 31.2, so rounding leaves 27 to 31: 26.9 gives 27, 31.1 gives 31.
Respuesta LeeHuso(const std::string& texto, std::int16_t& huso) { return Entero(texto, 26.8, 31.2, false, huso); }

Respuesta LeeNivel(const std::string& texto, std::int16_t& nivel) { return Entero(texto, 0, 9999, true, nivel); }

std::string NombreLibre(const std::string& base, const std::string& extension) {
    std::string ruta = base + extension;
    // Tries base plus extension, then base_2, base_3 and so on until nothing of that name exists.
    for (int n = 2; archivos().Estado(ruta, false).tipo != TipoEntrada::Ninguna; ++n)
        ruta = base + "_" + std::to_string(n) + extension;
    return ruta;
}

std::string NombreSeguro(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        // ASCII digits, letters, underscore and hyphen stay; any other byte becomes an underscore
        // except UTF-8 continuation bytes, which are dropped: "Á b" (C3 81 20 62) gives "__b".
        const bool bueno = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' ||
                           c == '-';
        // A character of several bytes becomes one "_".
        if (bueno) r += c;
        else if ((u & 0xC0) != 0x80) r += '_';
    }
    return r;
}

void CopiaTablaCodigos(clDat& origen, clDat& destino) {
    OyenteCalculo callado;
    // Codes are imported with a listener that reports nothing.
    ImportaCodigos(destino, origen, callado, "");
}

// ---- Lists ----

ListasSalida::ListasSalida(std::int32_t tipo) {
    // Both lists start with 128 empty slots and no entry in use (last index -1).
    Lag.TipoLista = tipo;
    Lag.Registros.assign(128, RegListaArchivos{});
    Lag.Capacidad = 126;
    Lag.UltimoRegistro = -1;
    Ort.Registros.assign(128, RegOrtofoto{0, 0, 0, 0, 0, 0, 0, 0, ""});
    Ort.LimiteOrtos = 126;
    Ort.UltimoOrto = -1;
}

void ListasSalida::Nueva() {
    // The two lists always advance and retreat together, so each sheet has an entry in both.
    ++Lag.UltimoRegistro;
    ++Ort.UltimoOrto;
    const auto tamaño = static_cast<std::size_t>(Lag.UltimoRegistro) + 129;
    // Growth starts when the new last index reaches the final slot: at 127 in 128 slots, both
    // vectors become 256 and the capacities 254.
    if (Lag.UltimoRegistro >= static_cast<std::int32_t>(Lag.Registros.size()) - 1) {
        Lag.Registros.resize(tamaño);
        Ort.Registros.resize(tamaño, RegOrtofoto{0, 0, 0, 0, 0, 0, 0, 0, ""});
        Lag.Capacidad = Ort.LimiteOrtos = static_cast<std::int32_t>(tamaño) - 2;
    }
    Archivo() = RegListaArchivos{};
    Orto() = RegOrtofoto{0, 0, 0, 0, 0, 0, 0, 0, ""};
}

void ListasSalida::Quita() {
    Archivo() = RegListaArchivos{};
    Orto() = RegOrtofoto{0, 0, 0, 0, 0, 0, 0, 0, ""};
    // Clears before stepping back, undoing the last Nueva in both lists.
    --Lag.UltimoRegistro;
    --Ort.UltimoOrto;
}

void ListasSalida::Escribe(const std::string& lag, const std::string& ort, std::vector<std::string>& errores) {
    // Each list is saved on its own: a failure goes into errores and the other list is still
    // written.
    for (const auto& [ruta, lista] : {std::pair<std::string, int>{lag, 0}, {ort, 1}}) {
        try {
            if (lista == 0) Lag.Guarda(ruta);
            else Ort.Guarda(ruta);
        } catch (const ErrorSistema& e) {
            errores.push_back(e.Descripcion());
        }
    }
}

// ---- The cut ----

Resultado CortarPorPlanos(Entorno& m, clDat& dat, const std::string& carpeta, double escala, std::int16_t huso,
                          const std::string& lag, const std::string& ort) {
    Resultado r;
    // The wait state and display mode set here are undone at the end of the cut.
    m.Espera(true);
    std::int16_t modo = 0;
    PasoProtegido([&] {
        modo = dat.ModoVisualizacion();
        dat.FijaModoVisualizacion(0);
    });
    m.Cede();
    m.Cede();
    ListasSalida listas(ListaUrbana);
    Malla malla;
    PasoProtegido([&] { malla = MallaCorte(escala, dat.XMin(), dat.YMin(), dat.XMax(), dat.YMax()); });
    if (malla.Planos() > MaximoPlanos) malla.Columnas = malla.Filas = 0;  // the caller refused it already
    if (archivos().Estado(carpeta).tipo != TipoEntrada::Carpeta && !archivos().CreaCarpeta(carpeta))
        r.Errores.push_back("No se pudo crear la carpeta " + carpeta);

    const auto columnas = static_cast<std::int64_t>(malla.Columnas), filas = static_cast<std::int64_t>(malla.Filas);
    m.PBarInicio("Cortar por Planos...", 0, malla.Planos());

    // The source read once; every element listed under each sheet its box
    // touches, in the order a merge of the whole file meets them.
    clReunion reunion;
    std::unique_ptr<clDat> origen;
    // One list of element ids per sheet, at index column × rows + row.
    std::vector<std::vector<std::int32_t>> porPlano(static_cast<std::size_t>(columnas * filas));
    PasoProtegido([&] {
        origen = reunion.AbrirOrigen(dat.NombreArchivo(), m.Familia);
        if (!origen) {
            r.Errores.push_back("No se puede leer el archivo gráfico " + dat.NombreArchivo());
            return;
        }
        // A billionth of a step widens every box on both sides, so an element on a sheet edge is
        // listed in both neighbours despite rounding.
        const double margenX = malla.PasoX * 1e-9, margenY = malla.PasoY * 1e-9;
        for (bool hay = origen->PrimerElto(); hay; hay = origen->SiguienteElto()) {
            cldGElto& e = origen->LeeElto();
            double x1 = e.X0, y1 = e.Y0, x2 = e.X0, y2 = e.Y0, x, y, z;
            for (bool p = e.PrimerPunto(); p && e.LeePunto(x, y, z);) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                y1 = std::min(y1, y), y2 = std::max(y2, y);
            }
            // The index of the step holding v, clamped to 0..n; the last index is then capped at n
            // − 1. Example: origin 1000, step 500: x1 1500 gives 0 and x2 1500 gives 1, so both
            // sheets list it.
            auto primera = [](double v, double o, double paso, double margen, std::int64_t n) {
                const double i = std::floor((v - margen - o) / paso);
                return static_cast<std::int64_t>(std::clamp(i, 0.0, static_cast<double>(n)));
            };
            const std::int64_t c1 = primera(x1, malla.Xp, malla.PasoX, margenX, columnas);
            const std::int64_t c2 = std::min(columnas - 1, primera(x2, malla.Xp, malla.PasoX, -margenX, columnas));
            const std::int64_t f1 = primera(y1, malla.Yp, malla.PasoY, margenY, filas);
            const std::int64_t f2 = std::min(filas - 1, primera(y2, malla.Yp, malla.PasoY, -margenY, filas));
            const std::int32_t id = origen->IdElto();
            for (std::int64_t c = c1; c <= c2; ++c)
                for (std::int64_t f = f1; f <= f2; ++f) porPlano[static_cast<std::size_t>(c * filas + f)].push_back(id);
        }
    });

    double cuenta = 0;
    // Sheets refused for an older file in use or read-only keep their
    // numbers: the next sheet would only meet that file again.
    std::int32_t rehusados = 0;
    for (std::int64_t c = 0; c < columnas; ++c) {
        for (std::int64_t f = 0; f < filas; ++f) {
            const double x = malla.X(c), y = malla.Y(f);
            listas.Nueva();
            // Numbers count written and refused sheets but not empty ones: if the first sheet is
            // empty and the second is written, the second takes number 1.
            const std::string nombre = NombreSeguro(NombrePlano(malla, huso, x, y, r.Archivos + rehusados + 1));
            const std::string ruta = carpeta + "/" + nombre + ".slv";
            // A path too long is reported, and the sheet is still cut.
            if (!listas.Archivo().FijaArchivo(ruta)) r.Errores.push_back("Nombre demasiado largo: " + ruta);
            listas.Archivo().FijaPlano(nombre);
            // Corners in the order north-west, north-east, south-east, south-west, the same as the
            // merge's corners below.
            listas.Orto().FijaEsquinas({x, y + malla.PasoY, x + malla.PasoX, y + malla.PasoY, x + malla.PasoX, y, x, y});
            // The orthophoto keeps the first 16 characters of the sheet name.
            listas.Orto().Ortofoto = SubcadenaCaracteres(nombre, 0, 16);
            OpcionesReunion o;
            o.Corte = OpcionesReunion::CorteInterior;
            o.SelCodigos = OpcionesReunion::CrearCodigos;
            o.Escala = escala;
            o.XNO = x, o.YNO = y + malla.PasoY;
            o.XNE = x + malla.PasoX, o.YNE = y + malla.PasoY;
            o.XSE = x + malla.PasoX, o.YSE = y;
            o.XSO = x, o.YSO = y;
            // An older file of the sheet goes first. One in use or read-only
            // stays as it is, and the sheet gives no file.
            if (defGeneral::Existe(ruta) && !BorraArchivoNoEnUso(ruta)) {
                r.Errores.push_back(TextoArchivoEnUso(ruta));
                listas.Quita();
                ++rehusados;
                // A refused sheet still moves the bar, which counts every sheet of the grid.
                m.PBarValor(++cuenta);
                m.Cede();
                continue;
            }
            const std::vector<std::int32_t>& ids = porPlano[static_cast<std::size_t>(c * filas + f)];
            std::int32_t elementos = 0;
            // A sheet that no element's box touches stays empty: no file.
            if (origen && !ids.empty()) {
                std::unique_ptr<clDat> destino;
                PasoProtegido([&] {
                    // The code table goes in before the merge, so the sheet's file starts with the
                    // drawing's codes.
                    if (!reunion.AbrirDestino(ruta, destino, escala, m.Familia, dat.EstiloInicial())) return;
                    CopiaTablaCodigos(dat, *destino);
                    if (!reunion.ReunirDocumento(*origen, ids, *destino, o, m.Familia)) {
                        // A failed merge drops the destination unclosed; elementos stays 0, so
                        // below the entry is removed and any file at the path is deleted.
                        destino.reset();
                        return;
                    }
                    m.Cede();
                    elementos = destino->NumeroElementos();
                    reunion.CerrarDestino(destino);
                });
            }
            // Only a sheet that received elements keeps its list entries and counts as written.
            if (elementos > 0) {
                ++r.Archivos;
                r.Rutas.push_back(ruta);
            } else {
                listas.Quita();
                if (defGeneral::Existe(ruta) && !BorraArchivoNoEnUso(ruta))
                    r.Errores.push_back(TextoArchivoEnUso(ruta));
            }
            m.PBarValor(++cuenta);
            m.Cede();
        }
    }
    origen.reset();
    listas.Escribe(lag, ort, r.Errores);
    m.PBarFinal();
    m.Espera(false);
    // The display mode saved at the start is restored last.
    PasoProtegido([&] { dat.FijaModoVisualizacion(modo); });
    return r;
}

}  // namespace Corte
